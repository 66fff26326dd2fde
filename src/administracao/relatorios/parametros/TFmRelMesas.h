#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The restaurant tables report's dialog: one table chosen through the lookup or "TODAS" (a
// double click goes back to all), and the period.
class TFmRelMesas : public QDialog {
public:
    explicit TFmRelMesas(QWidget *parent = nullptr);

    QLabel *lbDescricao;
    QLineEdit *edMesas;
    QPushButton *btMesas;
    QDateEdit *DataIni;
    QDateEdit *DataFim;
    QPushButton *Button2;  // "&Visualiza"
    QPushButton *Button1;  // "&Fechar"

    int IdMesa = 0;  // 0: every table

    void Button2Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
