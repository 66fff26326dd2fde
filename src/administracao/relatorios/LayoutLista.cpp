/*
 * Builds a list report's page header and its row band from a column list and layout options, with
 * sizes in millimetres. The short constructor passes a portrait OpcoesLayout to the full one. The
 * full one sets the page, title, data set, row counter, stripes and row-block count, then draws
 * the header: a double frame, the title, the date/time and page-number fields, and the column
 * headings for each block. It then adds one field per column to the detail band, or to a group
 * header when a group is asked for.
 */
#include "relatorios/LayoutLista.h"

#include "impressao/ListrasRelatorio.h"
#include "ReportFonts.h"
#include "inicio/TdmzDados.h"

#include <algorithm>

namespace {
constexpr double alturaQuadro = 21;
constexpr double alturaTitulosColunas = 7;  // the headings' line at the bottom of the frame
constexpr double margemInterna = 2;
constexpr double espacoEntreColunas = 2;
}

LayoutLista::LayoutLista(const QString &titulo, const QVector<ColunaLista> &colunas, const QPageSize &papel,
                         int colunasDeLinhas)
    : LayoutLista(titulo, colunas, OpcoesLayout{papel, QPageLayout::Portrait, colunasDeLinhas})
{
}

LayoutLista::LayoutLista(const QString &titulo, const QVector<ColunaLista> &colunas, const OpcoesLayout &opcoes)
{
    const int colunasDeLinhas = opcoes.colunasDeLinhas;
    const double alturaLinha = opcoes.alturaLinha;
    QuickRep1.setPage(opcoes.papel, opcoes.orientacao, QMarginsF(10, 10, 10, 10));
    QuickRep1.setTitle(titulo);
    QuickRep1.setDataSet(opcoes.dados ? opcoes.dados : dmzDados->qySQL);
    QuickRep1.setRowCounter(&dmzDados->ContadorLinhas);
    QuickRep1.setStripes(opcoes.listras ? *opcoes.listras : ListrasRelatorio::brancoEFaceDeBotao());
    QuickRep1.setDetailColumns(colunasDeLinhas);

    const double largura = QuickRep1.bandWidthMm();
    ReportBand &cabecalho = QuickRep1.band(BandKind::PageHeader);
    // Without headings in the header, the frame loses the headings' line: 21 becomes 14 mm, and
    // the band is 24 or 17 mm high.
    const double quadro = opcoes.titulosNoCabecalho ? alturaQuadro : alturaQuadro - alturaTitulosColunas;
    cabecalho.setHeight(quadro + 3);
    cabecalho.add<ReportShape>(QString(), QRectF(0, 0, largura, quadro), ReportShape::Kind::Rectangle, 0.3);
    // The second rectangle is inset 0.8 on every side, which draws the frame twice.
    cabecalho.add<ReportShape>(QString(), QRectF(0.8, 0.8, largura - 1.6, quadro - 1.6), ReportShape::Kind::Rectangle, 0.3);
    // The title is 60 mm narrower than the band, which leaves room for the 50 mm date and page
    // fields placed at largura - 53.
    lbTitulo = cabecalho.addLabel(QStringLiteral("lbTitulo"), QRectF(3, 2.5, largura - 60, 7), titulo,
                                  reportFont(QStringLiteral("Arial"), 14, true, true));
    const QFont pequena = reportFont(QStringLiteral("Arial"), 8);
    cabecalho.add<ReportSystemField>(QStringLiteral("qrDataHora"), QRectF(largura - 53, 2.5, 50, 4),
                                     ReportSystemField::Kind::DateTime, pequena, Qt::AlignRight);
    cabecalho.add<ReportSystemField>(QStringLiteral("qrPagina"), QRectF(largura - 53, 7, 50, 4),
                                     ReportSystemField::Kind::PageNumber, pequena, Qt::AlignRight,
                                     QStringLiteral("Página "));
    if (opcoes.titulosNoCabecalho)
        cabecalho.add<ReportShape>(QString(), QRectF(0.8, 13, largura - 1.6, 0), ReportShape::Kind::HorizontalLine, 0.2);
    if (opcoes.periodo)
        qrPeriodo = cabecalho.addLabel(QStringLiteral("qrPeriodo"), QRectF(3, 9.2, largura - 60, 3.6), QString(),
                                       reportFont(QStringLiteral("Arial"), 8, true));

    if (!opcoes.grupo.isEmpty())
        grupo = &QuickRep1.addGroup(opcoes.grupo);
    // With a group, the fields go in its header and print once per key, and the detail band is
    // left to the layout.
    ReportBand &linha = grupo ? grupo->header : QuickRep1.band(BandKind::Detail);
    linha.setHeight(alturaLinha);
    const QFont fonteTitulo = reportFont(QStringLiteral("Arial"), 9, true);
    const QFont fonteLinha = reportFont(QStringLiteral("Arial"), 9);
    // Each block of headings starts one band-share further right. With two blocks on a 190 mm
    // band, block 1 starts at 2 + 95 = 97 mm.
    const double larguraColuna = largura / colunasDeLinhas;
    for (int bloco = 0; bloco < colunasDeLinhas; ++bloco) {
        double x = margemInterna + bloco * larguraColuna;
        for (const ColunaLista &c : colunas) {
            ReportLabel *rotulo = cabecalho.addLabel(QString(), QRectF(x, 15.5, c.largura, 4.5), c.titulo,
                                                     fonteTitulo, c.alinhamento);
            rotulo->setAutoSize(false);
            // Headings are always created for every block, so titulosColunas holds columns ×
            // blocks labels; only their visibility follows titulosNoCabecalho.
            rotulo->setVisible(opcoes.titulosNoCabecalho);
            titulosColunas << rotulo;
            x += c.largura + espacoEntreColunas;
        }
    }
    // Fields are laid out once, from the left margin, whatever the number of blocks.
    double x = margemInterna;
    for (const ColunaLista &c : colunas) {
        // The field height is capped: rows of 5 or 10 mm both get 4.4 mm fields from 0.6. A taller
        // row therefore keeps free space below for extra lines.
        const QRectF caixa(x, 0.6, c.largura, std::min(alturaLinha, 5.0) - 0.6);
        const QFont fonte = c.negrito || grupo ? fonteTitulo : fonteLinha;
        // A column with posicao >= 0 reads the statement's column by position, since a name would
        // be ambiguous there. Otherwise it reads by field name.
        ReportDataField *campo = c.posicao >= 0
            ? linha.add<ReportDataField>(c.campo, caixa, c.posicao, fonte, c.alinhamento, c.formato)
            : linha.addField(c.campo, caixa, c.campo, fonte, c.alinhamento, c.formato);
        campo->setAutoSize(false);
        x += c.largura + espacoEntreColunas;
    }
    // By default an opener's rewrite of QRLabel1 lands on the title; subclasses may repoint it
    // afterwards.
    QRLabel1 = lbTitulo;
}
