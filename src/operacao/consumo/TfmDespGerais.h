#pragma once

#include <QDialog>

class EditValor;
class QLineEdit;
class QPushButton;

// The general charge of a stay: a description (upper case) and an amount. The caller shows it
// modally and, on OK, reads edDescricao and edValor.
class TfmDespGerais : public QDialog {
    Q_OBJECT
public:
    explicit TfmDespGerais(QWidget *parent = nullptr);

    QLineEdit *edDescricao;  // "DESPESAS GERAIS"
    EditValor *edValor;      // "10,00"
    QPushButton *btConfirma;
    QPushButton *btCancela;

    // An amount that cannot be read shows the separator message and keeps the dialog open.
    void btConfirmaClick();
};
