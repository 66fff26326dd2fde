#pragma once

#include "cadastros/TfmCadastroPadrao.h"

#include <QVariant>

class DataSet;
class QLineEdit;

// Tax rates of the products. Each rate saved (new or changed) is programmed into the fiscal
// printer at once and the printer's answer shown; the row stays saved whatever it answers.
class TfmAliquota : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmAliquota(QWidget *parent = nullptr);

    // The stored rate as the printer receives it: the general number format, no thousands
    // separator ("1800", "18", "18,5" with the comma as decimal separator).
    static QString textoAliquota(const QVariant &valor, QChar separadorDecimal);
    // The device named in HOTEL.INI ([CONFIG] ImpressoraFiscal); empty when none.
    static QString dispositivoImpressora();

    DataSet *qyAliquota;
    QLineEdit *edAliquota;

protected:
    void aposIncluir(DataSet &ds) override;

private:
    void ligaAliquota();
    void programaImpressora(DataSet &ds);
};
