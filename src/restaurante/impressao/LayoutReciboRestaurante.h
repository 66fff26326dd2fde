#pragma once

#include "impressao/ReciboRestaurante.h"
#include "Report.h"
#include "ReportDataSource.h"

#include <QObject>

class ReportBand;
class ReportLabel;

// The report receipt of a restaurant account without a text printer: the settings' header,
// the time, the consumption lines, the totals and the footer. The table's and the order's
// layouts add what names the account in the title band and the fee of their kind.
class LayoutReciboRestaurante : public QObject {
    Q_OBJECT
public:
    Report QuickRep1;
    ReportLabel *qrConsumo = nullptr;
    ReportLabel *qrTaxa = nullptr;  // qrTxGarcon or qrTxEntrega
    ReportLabel *qrDesconto = nullptr;
    ReportLabel *qrPagamento = nullptr;
    ReportLabel *qrAdiantamento = nullptr;
    ReportLabel *qrTotal = nullptr;

protected:
    // A label with its caption beside it; the label's pointer goes to destino.
    struct Rotulado {
        const char *nome;
        QString rotulo;
        QString valor;
        ReportLabel **destino;
    };
    // titulo: height of the title band's part below the header and time (the account's labels).
    LayoutReciboRestaurante(const ReciboRestaurante::Recibo &r, double alturaConta, QObject *parent);
    // The title band, to add the account's labels at contaTopo.
    ReportBand &titulo();
    double contaTopo() const { return m_contaTopo; }
    QFont fonte(double pontos = 9, bool negrito = false) const;

private:
    ReportTable m_itens;
    double m_contaTopo = 0;
};
