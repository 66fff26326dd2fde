#pragma once

#include "financeiro/JanelaPeriodo.h"

class DataSet;
class QPushButton;

// The open receivables of a period (the cheques taken at check-out and with advances, and what
// companies owe for their stays), all or of one payment form, with their sum; confirming marks
// the one under the cursor received. A company's receivable is received with its money: the
// cash entry and the stay's payment, as the companies' "Quitar débito anterior" books them.
class TfmContasARec : public JanelaPeriodo {
    Q_OBJECT
public:
    explicit TfmContasARec(QWidget *parent = nullptr);

    void verifica() override;  // "&Verificar"
    void confirma() override;  // "&Confirmar"
    void escolheForma();       // "..."

    DataSet *qyReceber;
    QLineEdit *edFormaPgto;
    QLabel *lbAReceber;
    QPushButton *btVerificaRec;
    QPushButton *Button3;
    QPushButton *btForma;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void recebeConvenio();
};
