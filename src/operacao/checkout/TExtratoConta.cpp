/*
 * Two reports on the report library. TExtratoConta prints an account statement from figures the
 * caller has already formatted as text; TExtratoDeLigacoes queries a stay's phone calls itself and
 * prints them. Each constructor first fills its in-memory table (qyConsumo, ZConsulta), then sets
 * that table as QuickRep1's data source and lays out the bands in millimetres. Positions are
 * measured from bandWidthMm, and a position written as largura minus a width stays flush right on
 * the A4 page. The statement puts customer, credits, discounts, payments and totals in the title
 * band, with one detail band per consumption row. The calls report has a column header, a detail
 * band and a summary whose sum is computed while reading.
 */
#include "checkout/TExtratoConta.h"

#include "ReportBand.h"
#include "ReportFonts.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QTime>

namespace {

// All report text uses Arial, built by reportFont; sizes are in points.
QFont arial(double pontos, bool negrito = false) { return reportFont(QStringLiteral("Arial"), pontos, negrito); }

} // namespace

TExtratoConta::TExtratoConta(const ExtratoConta::Hospede &h, const ExtratoConta::Figuras &f,
                             const QVector<ExtratoConta::LinhaConsumo> &consumo, bool imprimePV, QObject *parent)
    : QObject(parent),
      qyConsumo({QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("unitario"), QStringLiteral("quantidade"),
                 QStringLiteral("total"), QStringLiteral("Nome")})
{
    setObjectName(QStringLiteral("ExtratoConta"));
    // One table row per LinhaConsumo, its money values passed as variants from toVariant.
    for (const auto &l : consumo)
        qyConsumo.addRow({l.data, l.descricao, l.unitario.toVariant(), l.quantidade, l.total.toVariant(), l.pontoDeVenda});
    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    QuickRep1.setTitle(QStringLiteral("Extrato De Conta"));
    QuickRep1.setDataSource(&qyConsumo);
    // Every horizontal position below is relative to this usable band width, in millimetres.
    const double largura = QuickRep1.bandWidthMm();
    const QFont rotulo = arial(9, true);
    const QFont valor = arial(9);

    ReportBand &titulo = QuickRep1.band(BandKind::Title);
    titulo.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, largura, 9), QStringLiteral("Extrato De Conta"), arial(16, true), Qt::AlignHCenter);
    // y is the top of the next title-band line. It starts below the 9 mm heading; each secao adds
    // 7 and each linha adds 5.5. Its final value becomes the title band's height, so the band
    // grows with the lines actually added.
    double y = 12;
    auto secao = [&](const QString &texto) {
        titulo.addLabel(QStringLiteral("sec") + texto, QRectF(0, y, 60, 6), texto, arial(11, true));
        y += 7;
    };
    // Up to two captions with their values on one line; a value alone has the line's width.
    auto linha = [&](std::initializer_list<std::pair<QString, QString>> pares) {
        // Captions get a fixed 44 mm; the value takes the rest of its column, less 1 mm on each
        // side.
        const double legendas = 44;  // "Diárias Ant. Alteradas :" in bold
        // With a 190 mm band, a lone pair's value is 190 − 44 − 2 = 144 mm wide. With two pairs,
        // each value is 95 − 44 − 2 = 49 mm wide and the second caption starts at x = 95.
        const double coluna = pares.size() == 1 ? largura : largura / 2;
        double x = 0;
        for (const auto &[legenda, texto] : pares) {
            // The caption text also names its label, and the value label adds "valor" to that
            // name.
            titulo.addLabel(legenda, QRectF(x, y, legendas, 5), legenda, rotulo);
            titulo.addLabel(legenda + QStringLiteral("valor"), QRectF(x + legendas + 1, y, coluna - legendas - 2, 5), texto, valor);
            x += largura / 2;
        }
        y += 5.5;
    };
    const QString dataHora = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    secao(QStringLiteral("CLIENTE"));
    linha({{QStringLiteral("Nome :"), h.nome}});
    linha({{QStringLiteral("Endereço :"), h.endereco}});
    linha({{QStringLiteral("Empresa :"), h.empresa}});
    linha({{QStringLiteral("CNPJ      :"), h.cnpj}, {QStringLiteral("Insc. Est.:"), h.ie}});
    linha({{QStringLiteral("Entrada :"), h.entrada.toString(dataHora)}, {QStringLiteral("Prev.Saida:"), h.prevSaida.toString(dataHora)}});
    linha({{QStringLiteral("Número :"), h.nomeQuarto}});
    secao(QStringLiteral("CREDITOS"));
    linha({{QStringLiteral("Vl.Diaria :"), f.vlDiaria}, {QStringLiteral("Quant.Diarias :"), f.quantDiarias}});
    // The trailing spaces make this caption, and the one in the altered-rate line, differ from the
    // first "Quant.Diarias :", so the three label names differ as well.
    linha({{QStringLiteral("Diaria Anterior :"), f.diariaAnterior}, {QStringLiteral("Quant.Diarias : "), f.quantDiariasAnterior}});
    // The altered-rate line appears only when temAlteradas; otherwise the sections below sit 5.5
    // mm higher.
    if (f.temAlteradas)
        linha({{QStringLiteral("Diárias Ant. Alteradas :"), f.diariasAlteradas}, {QStringLiteral("Quant.Diarias :  "), f.quantDiariasAlteradas}});
    linha({{QStringLiteral("Itens Consumo :"), f.itensConsumo}});
    linha({{QStringLiteral("TX Restaurante :"), f.txRestaurante}, {QStringLiteral("VL Restaurante :"), f.vlRestaurante}});
    linha({{QStringLiteral("TX Garçon :"), f.txGarcon}, {QStringLiteral("VL Garçon :"), f.vlGarcon}});
    linha({{QStringLiteral("Consumo :"), f.consumo}});
    linha({{QStringLiteral("TX Acrescimo:"), f.txAcrescimo}, {QStringLiteral("VL Acresc. Hospedagem:"), f.vlAcrescimoHospedagem}});
    linha({{QStringLiteral("TX Acresc. Geral:"), f.txAcrescimoGeral}, {QStringLiteral("VL Acresc. Geral:"), f.vlAcrescimoGeral}});
    linha({{QStringLiteral("VL Acrescimo:"), f.vlAcrescimo}});
    secao(QStringLiteral("DESCONTOS"));
    linha({{QStringLiteral("Consumo % :"), f.consumoP}, {QStringLiteral("Consumo R$ :"), f.consumoR}});
    linha({{QStringLiteral("Hospedagem % :"), f.hospedagemP}, {QStringLiteral("Hospedagem R$ :"), f.hospedagemR}});
    linha({{QStringLiteral("Adiantamento :"), f.adiantamento}});
    secao(QStringLiteral("PAGAMENTO"));
    linha({{QStringLiteral("Forma 1 :"), f.forma1}, {QStringLiteral("Valor 1 :"), f.valor1}});
    linha({{QStringLiteral("Forma 2 :"), f.forma2}, {QStringLiteral("Valor 2 :"), f.valor2}});
    secao(QStringLiteral("TOTALIZAÇÃO"));
    linha({{QStringLiteral("Creditos :"), f.creditos}, {QStringLiteral("Descontos :"), f.descontos}});
    linha({{QStringLiteral("Pagamentos :"), f.pagamentos}, {QStringLiteral("Geral :"), f.geral}});
    // The "CONSUMO" heading is the title band's last line; the detail rows follow it.
    secao(QStringLiteral("CONSUMO"));
    titulo.setHeight(y);

    ReportBand &detalhe = QuickRep1.band(BandKind::Detail);
    // With imprimePV each row is two lines tall, and the second line, at y 5.5, holds the
    // point-of-sale caption and name.
    detalhe.setHeight(imprimePV ? 10 : 5.5);
    detalhe.addField(QStringLiteral("data"), QRectF(0, 0.5, 18, 4.5), QStringLiteral("data"), valor, Qt::AlignLeft,
                     ReportFormat::dateTime(QStringLiteral("dd/MM/yy")));
    detalhe.addField(QStringLiteral("descricao"), QRectF(20, 0.5, 80, 4.5), QStringLiteral("descricao"), valor);
    // Numeric columns are placed from the right edge: unit price at largura − 80, quantity at
    // largura − 50, and the total in the last 30 mm.
    detalhe.addField(QStringLiteral("unitario"), QRectF(largura - 80, 0.5, 28, 4.5), QStringLiteral("unitario"), valor, Qt::AlignRight,
                     ReportFormat::money());
    detalhe.addField(QStringLiteral("quantidade"), QRectF(largura - 50, 0.5, 18, 4.5), QStringLiteral("quantidade"), valor, Qt::AlignRight,
                     ReportFormat::number());
    detalhe.addField(QStringLiteral("total"), QRectF(largura - 30, 0.5, 30, 4.5), QStringLiteral("total"), valor, Qt::AlignRight,
                     ReportFormat::money());
    if (imprimePV) {
        detalhe.addLabel(QStringLiteral("QRLabelPV"), QRectF(20, 5.5, 30, 4.5), QStringLiteral("Ponto De Venda :"), rotulo);
        detalhe.addField(QStringLiteral("Nome"), QRectF(52, 5.5, 80, 4.5), QStringLiteral("Nome"), valor);
    }
}

TExtratoDeLigacoes::TExtratoDeLigacoes(int cntHospedagem, QObject *parent)
    : QObject(parent),
      ZConsulta({QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("duracaoligacao"), QStringLiteral("total")})
{
    setObjectName(QStringLiteral("ExtratoDeLigacoes"));
    // Only the stay's rows of tipo 'TELEFONIA', in date order.
    SqlQuery q(dmzDados->database(), QStringLiteral("select data, descricao, duracaoligacao, total from consumo\n"
                                                    "where Tipo = 'TELEFONIA' and Cnthospedagem = :PHospedagem order by data"));
    q.bind(QStringLiteral("PHospedagem"), cntHospedagem);
    Money soma;
    // When execution fails, no row is added and the report is still laid out, with an empty table
    // and a zero total.
    if (q.execOrReport())
        while (q.next()) {
            // The duration becomes hh:mm:ss text here, so its detail field has no formatter. The
            // sum grows in the same pass, which lets the summary print a fixed label instead of an
            // expression.
            ZConsulta.addRow({q.value(0), q.value(1), q.value(2).toTime().toString(QStringLiteral("hh:mm:ss")), q.value(3)});
            soma += Money::fromVariant(q.value(3));
        }
    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    QuickRep1.setTitle(QStringLiteral("Extrato De Conta"));
    QuickRep1.setDataSource(&ZConsulta);
    const double largura = QuickRep1.bandWidthMm();
    const QFont titulo = arial(9, true);
    const QFont valor = arial(9);

    ReportBand &cabecalho = QuickRep1.band(BandKind::PageHeader);
    cabecalho.setHeight(20);
    cabecalho.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, largura, 9), QStringLiteral("Extrato De Conta"), arial(16, true), Qt::AlignHCenter);
    // Each caption shares its column's x position and width with the detail field below (Duração
    // at largura − 60, 25 mm wide), so headings sit over their values.
    cabecalho.addLabel(QStringLiteral("QRLabel2"), QRectF(0, 13, 20, 5), QStringLiteral("Data"), titulo);
    cabecalho.addLabel(QStringLiteral("QRLabel3"), QRectF(22, 13, 90, 5), QStringLiteral("Descrição"), titulo);
    cabecalho.addLabel(QStringLiteral("QRLabel4"), QRectF(largura - 60, 13, 25, 5), QStringLiteral("Duração"), titulo);
    cabecalho.addLabel(QStringLiteral("QRLabel5"), QRectF(largura - 30, 13, 30, 5), QStringLiteral("Valor"), titulo, Qt::AlignRight);
    cabecalho.add<ReportShape>(QStringLiteral("QRShape1"), QRectF(0, 19, largura, 0.5), ReportShape::Kind::HorizontalLine);

    ReportBand &detalhe = QuickRep1.band(BandKind::Detail);
    detalhe.setHeight(5.5);
    detalhe.addField(QStringLiteral("data"), QRectF(0, 0.5, 20, 4.5), QStringLiteral("data"), valor, Qt::AlignLeft,
                     ReportFormat::dateTime(QStringLiteral("dd/MM/yy")));
    detalhe.addField(QStringLiteral("descricao"), QRectF(22, 0.5, 90, 4.5), QStringLiteral("descricao"), valor);
    detalhe.addField(QStringLiteral("duracaoligacao"), QRectF(largura - 60, 0.5, 25, 4.5), QStringLiteral("duracaoligacao"), valor);
    detalhe.addField(QStringLiteral("total"), QRectF(largura - 30, 0.5, 30, 4.5), QStringLiteral("total"), valor, Qt::AlignRight,
                     ReportFormat::money());

    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    sumario.setHeight(8);
    sumario.add<ReportShape>(QStringLiteral("QRShape2"), QRectF(0, 0.5, largura, 0.5), ReportShape::Kind::HorizontalLine);
    sumario.addLabel(QStringLiteral("QRLabel6"), QRectF(largura - 60, 2, 25, 5), QStringLiteral("Total"), titulo);
    // The total is fixed text, "R$ " followed by the sum taken in the constructor.
    sumario.addLabel(QStringLiteral("QRExpr1"), QRectF(largura - 40, 2, 40, 5), QStringLiteral("R$ ") + soma.toUserText(), titulo,
                     Qt::AlignRight);
}

// Builds the report for the stay and opens the preview only when temLigacoes says there are calls;
// otherwise nothing is shown.
void TExtratoDeLigacoes::BtLigacoesClick(int cntHospedagem, QWidget *pai)
{
    TExtratoDeLigacoes relatorio(cntHospedagem);
    if (relatorio.temLigacoes())
        ReportPreview::show(relatorio.QuickRep1, pai);
}
