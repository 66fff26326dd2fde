#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The advances report's dialog: the period, and optionally one guest and one room chosen
// through the lookups (a double click on a name clears it). The choices are kept by key.
class TFmRelatAdiantamento : public QDialog {
public:
    explicit TFmRelatAdiantamento(QWidget *parent = nullptr);

    QLabel *lbDescricao;
    QDateEdit *DataIni;
    QDateEdit *DataFim;
    QLineEdit *edHospede;
    QPushButton *btHospede;
    QLineEdit *EdQuarto;
    QPushButton *btQuarto;
    QPushButton *Button2;  // "&Visualiza"
    QPushButton *Button1;  // "&Fechar"

    int IdHospede = 0;  // 0: every guest
    int IdQuarto = 0;   // 0: every room

    void Button2Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
