#pragma once

#include <QDialog>

class AbaMesas;
class QLineEdit;

// Waits for a table's card: a bar-code reader types the code and Enter. The card of an occupied
// table shows it; a free one is occupied after the usual question. A wrong card or a declined
// occupation leaves it waiting with an empty field; Esc closes it.
class TFmPesquisaMesa : public QDialog {
    Q_OBJECT
public:
    explicit TFmPesquisaMesa(AbaMesas *mesas, QWidget *parent = nullptr);

    QLineEdit *Edit1;  // the code as typed, drawn without border so only the prompt shows

    // Enter: the table of the code typed.
    void Edit1Enter();

private:
    AbaMesas *m_mesas;
};
