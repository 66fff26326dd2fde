#pragma once

#include "impressao/LayoutRecibo.h"

// The two A4 receipts (TfmRelRec and TfmRelRec3): logo, the settings' header lines in a double
// frame, the guest and stay in the title band, one line per row, the amounts and the footer
// lines in the summary. They differ in the days row of the title, the columns of a line and
// the rows of the summary.
class LayoutReciboA4 : public LayoutRecibo {
    Q_OBJECT
public:
    ReportPicture *qrLogo = nullptr;
    ReportLabel *QRLabel4 = nullptr;
    ReportLabel *lbDesconto = nullptr;
    ReportLabel *lbSubTotal = nullptr;
    // Beside the receipt number: the periods closed by changes of rate, empty when none.
    ReportLabel *lbAlteradas = nullptr;
    ReportLabel *QRLabelAlteradas = nullptr;

    // The observation under the discount, whole: a text longer than its line wraps onto more
    // lines there, and the rows below it move down to make room.
    void mostraObs(const QString &texto);

protected:
    // Tops of the summary's rows, in millimetres from the top of the band.
    struct Sumario {
        double altura;
        double taxa;
        QString legendaTaxa;
        double desconto;
        double obs;
        double subTotal;
        double total;
        double rodape;
    };

    LayoutReciboA4(ReportDataSource *linhas, ReportDataSource *config, QObject *parent);

    // Title band (91 mm) without the days row, which each layout prints its own way at 74.1 mm.
    ReportBand &montaTitulo();
    void montaSumario(const Sumario &sumario);

    static constexpr double linhaDiarias = 74.1;
    static constexpr double xLegendaEsquerda = 12.4;
    static constexpr double xValorEsquerdo = 26.7;
    static constexpr double xLegendaDireita = 57.7;
    static constexpr double xValorDireito = 71.2;
};
