#pragma once

#include "DataSet.h"
#include "Report.h"

#include <QObject>

// What the three receipt layouts (TfmRelRec, TfmRelRec2, TfmRelRec3) share. They hold no logic:
// the caller gives qyRecibo its statement and opens it (one row per printed line, the stay's
// columns repeated on each), fills the amount labels as it formats them ("R$ 0.00"), loads the
// logo where there is one, then previews, prints or writes a PDF through QuickRep1.
// The header and footer lines come from the settings row (the data module's qyConfig).
// A caller without a database (the sample receipt) hands in its own rows and settings.
class LayoutRecibo : public QObject {
    Q_OBJECT
public:
    DataSet *qyRecibo;
    Report QuickRep1;

    ReportLabel *qrTotalConsumo = nullptr;
    ReportLabel *qrComissao = nullptr;
    ReportLabel *lbComissao = nullptr;
    ReportLabel *qrRestaurante = nullptr;
    ReportLabel *lbRestaurante = nullptr;
    ReportLabel *qrTotalDiarias = nullptr;
    ReportLabel *qrAdiantamento = nullptr;
    ReportLabel *qrTaxaAcresc = nullptr;
    ReportLabel *lbTaxaAcresc = nullptr;
    ReportLabel *qrDesconto = nullptr;
    ReportLabel *qrTotal = nullptr;
    ReportLabel *lbTotal = nullptr;  // the caption of qrTotal
    ReportLabel *lbObs = nullptr;

    // A row under the service charge's, in its fonts and columns, for the general surcharge:
    // what stands below moves down one row and the summary grows by as much, so a receipt
    // without it keeps its place.
    void mostraAcrescimoGeral(const QString &legenda, const QString &valor);

protected:
    LayoutRecibo(ReportDataSource *linhas, ReportDataSource *config, QObject *parent);

    // A column of the settings row (topo1..3, rodape1..3).
    ReportDataField *campoConfig(ReportBand &band, const QString &coluna, const QRectF &mm, const QFont &fonte,
                                 Qt::Alignment alinhamento = Qt::AlignHCenter);
    // A caption and its amount ("R$ 0,00" until the caller fills it) on one line of the summary.
    struct LinhaDeValor {
        ReportLabel *legenda;
        ReportLabel *valor;
    };
    struct Fontes {
        QFont legenda;
        QFont valor;
    };
    LinhaDeValor linhaDeValor(ReportBand &band, double topo, double xLegenda, double direitaValor,
                              const QString &nomeLegenda, const QString &legenda, const QString &nomeValor,
                              const Fontes &fontes);
    // Three centred settings lines in a box framed twice.
    void caixaDupla(ReportBand &band, const QRectF &mm, const QString &prefixoColunas, const QFont &fonte);

    static QFont tahoma(double pontos, bool negrito = false);
    static QFont arial(double pontos, bool negrito = false);

private:
    DataSetSource m_linhasDoRecibo;
    DataSetSource m_configDoModulo;
    ReportDataSource *m_config;
};
