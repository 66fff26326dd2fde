#pragma once

#include <QDialog>

class DataSet;
class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;

// A search list of the free rooms ("D"), to move a due reservation to another room. The text
// typed narrows the list by name or description 100 ms after the last key; on OK the chosen
// room is the current row.
class TfmListQuarto : public QDialog {
    Q_OBJECT
public:
    explicit TfmListQuarto(QWidget *parent = nullptr);

    DataSet *qyPesquisa;
    QTableView *DBGrid1;
    QComboBox *cbChave;   // "Nome", "Descrição"
    QLineEdit *edPesquisa;
    QTimer *Timer1;

    // The chosen room (0 when the list is empty).
    int idQuarto() const;
    QString nome() const;

    void Timer1Timer();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
