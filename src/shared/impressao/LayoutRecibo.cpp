/*
 * Base of the receipt report layouts: it owns a read-only qyRecibo on the program's connection and
 * feeds the report from it unless the caller gives another row source. Config fields read from the
 * program's qyConfig unless another source is given. The helpers add config fields, legend and
 * value pairs, a double-bordered box of three config lines, and an extra summary line for the
 * general surcharge.
 */
#include "impressao/LayoutRecibo.h"

#include "inicio/ModuloDados.h"
#include "ReportFonts.h"

namespace {

// Null when no data module is current; the null is still wrapped as the default config source.
DataSet *configDoPrograma()
{
    const ModuloDados *dados = ModuloDados::atual();
    return dados ? dados->qyConfig : nullptr;
}
}

LayoutRecibo::LayoutRecibo(ReportDataSource *linhas, ReportDataSource *config, QObject *parent)
    : QObject(parent),
      qyRecibo(new DataSet(ModuloDados::conexaoDoPrograma(), QString(), this)),
      m_linhasDoRecibo(qyRecibo),
      m_configDoModulo(configDoPrograma()),
      m_config(config ? config : &m_configDoModulo)
{
    qyRecibo->setReadOnly(true);
    QuickRep1.setTitle(QStringLiteral("Recibo"));
    QuickRep1.setDataSource(linhas ? linhas : &m_linhasDoRecibo);
}

QFont LayoutRecibo::tahoma(double pontos, bool negrito) { return reportFont(QStringLiteral("Tahoma"), pontos, negrito); }
QFont LayoutRecibo::arial(double pontos, bool negrito) { return reportFont(QStringLiteral("Arial"), pontos, negrito); }

ReportDataField *LayoutRecibo::campoConfig(ReportBand &band, const QString &coluna, const QRectF &mm,
                                           const QFont &fonte, Qt::Alignment alinhamento)
{
    ReportDataField *campo = band.addField(coluna, mm, coluna, fonte, alinhamento);
    campo->setSource(m_config);
    return campo;
}

LayoutRecibo::LinhaDeValor LayoutRecibo::linhaDeValor(ReportBand &band, double topo, double xLegenda,
                                                      double direitaValor, const QString &nomeLegenda,
                                                      const QString &legenda, const QString &nomeValor,
                                                      const Fontes &fontes)
{
    // A row is half the value font's point size tall in millimetres: a 10 pt value gives 5 mm. The
    // legend is 45 mm wide from xLegenda, and the value is 30 mm wide, right-aligned, ending at
    // direitaValor.
    const double altura = fontes.valor.pointSizeF() * 0.5;
    return {band.addLabel(nomeLegenda, QRectF(xLegenda, topo, 45, altura), legenda, fontes.legenda),
            band.addLabel(nomeValor, QRectF(direitaValor - 30, topo, 30, altura), QStringLiteral("R$ 0,00"),
                          fontes.valor, Qt::AlignRight)};
}

void LayoutRecibo::mostraAcrescimoGeral(const QString &legenda, const QString &valor)
{
    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    // Each item whose top lies below the surcharge value's top moves down one step, and the band
    // grows by the same step. The new pair fills the gap under the existing pair: a 4 mm value row
    // gives a 4.5 mm step.
    const QRectF taxa = qrTaxaAcresc->geometry();
    const double passo = taxa.height() + 0.5;
    for (const auto &item : sumario.items())
        if (item->geometry().top() > taxa.top())
            item->setGeometry(item->geometry().translated(0, passo));
    sumario.setHeight(sumario.height() + passo);
    sumario.addLabel(QStringLiteral("lbAcrescimoGeral"), lbTaxaAcresc->geometry().translated(0, passo), legenda,
                     lbTaxaAcresc->font());
    sumario.addLabel(QStringLiteral("qrAcrescimoGeral"), taxa.translated(0, passo), valor, qrTaxaAcresc->font(),
                     Qt::AlignRight);
}

void LayoutRecibo::caixaDupla(ReportBand &band, const QRectF &mm, const QString &prefixoColunas, const QFont &fonte)
{
    band.add<ReportShape>(QString(), mm, ReportShape::Kind::Rectangle, 0.3);
    band.add<ReportShape>(QString(), mm.adjusted(0.8, 0.8, -0.8, -0.8), ReportShape::Kind::Rectangle, 0.3);
    // The inner border sits 0.8 mm inside; three equal lines fit a 1.5 mm margin, so an 18 mm box
    // gives (18 − 3) / 3 = 5 mm lines, read from the columns prefix1, prefix2 and prefix3.
    const double altura = (mm.height() - 3) / 3;
    for (int i = 0; i < 3; ++i)
        campoConfig(band, prefixoColunas + QString::number(i + 1),
                    QRectF(mm.left() + 1.5, mm.top() + 1.5 + i * altura, mm.width() - 3, altura), fonte);
}
