/*
 * Prints a room-occupancy grid: one row per LinhaMapa, each a label cell followed by one square
 * per day starting at primeiroDia. The constructor takes ownership of the lines and builds a
 * one-column data source whose rows are just the indices 0 to n-1. It then lays out a page header,
 * a column header of day numbers, and a detail band whose only item, GradeQuarto, reads the
 * current index and paints that line's cells from the shapes already stored in it. All cell
 * positions come from celula, lado, larguraRotulo and dias, so the day numbers line up with the
 * grid squares.
 */
#include "relatorios/periodo/TfmRelMapaHospedagemq.h"

#include "ReportCanvas.h"
#include "ReportFonts.h"

namespace {
// These three colours and the pen width below are shared by the column header and the grid, so
// both draw with identical lines.
QColor cinzaCaneta() { return QColor(0xC6, 0xC6, 0xC6); }
QColor cinzaClaro() { return QColor(0xEE, 0xEE, 0xEE); }
QColor amareloClaro() { return QColor(0xFF, 0xFF, 0xEC); }
constexpr double caneta = 0.2;

// The day cells of the current room, drawn from the shapes worked out before printing.
class GradeQuarto final : public ReportItem {
public:
    // Keeps only a reference, so the vector passed in must live as long as the report; the
    // constructor passes its own member m_linhas.
    GradeQuarto(const QVector<LinhaMapa> &linhas) : ReportItem(QStringLiteral("grade"), QRectF()), m_linhas(linhas) {}

    void draw(ReportCanvas &canvas, const QPointF &origem, const ReportContext &contexto) const override
    {
        // The data source's single column holds the index into m_linhas, so at() here needs that
        // index to be in range.
        const int linha = contexto.data->current(QStringLiteral("linha")).toInt();
        const LinhaMapa &quarto = m_linhas.at(linha);
        const QFont fonte = reportFont(QStringLiteral("Arial"), 7);
        // Draws the label cell at the band origin, filled light grey, with the room text inset
        // slightly inside it.
        canvas.drawRect(QRectF(origem, QSizeF(TfmRelMapaHospedagemq::larguraRotulo, TfmRelMapaHospedagemq::lado)), caneta,
                        cinzaCaneta(), cinzaClaro());
        canvas.drawText(QRectF(origem + QPointF(1.2, 0.9), QSizeF(TfmRelMapaHospedagemq::larguraRotulo - 1.5, 3.8)),
                        quarto.rotulo, fonte, Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
        for (int dia = 0; dia < TfmRelMapaHospedagemq::dias; ++dia) {
            const QRectF c = TfmRelMapaHospedagemq::celula(dia).translated(origem);
            // Each line must have an entry in destacado and in formas for every day index below
            // dias. A highlighted day gets a pale yellow background, and otherwise an invalid
            // QColor() is passed as the fill.
            canvas.drawRect(c, caneta, cinzaCaneta(), quarto.destacado.at(dia) ? amareloClaro() : QColor());
            // Shapes are drawn in stored order over the background, so a later shape covers an
            // earlier one where they overlap.
            for (const FormaMapa &forma : quarto.formas.at(dia)) {
                switch (forma.tipo) {
                case FormaMapa::Tipo::Cheia:
                    canvas.drawRect(c, caneta, cinzaCaneta(), forma.cor);
                    break;
                // The triangle top-left, bottom-left, bottom-right is the half below the top-left
                // to bottom-right diagonal. The other case uses the same diagonal for the half
                // above it, so the two together cover the cell.
                case FormaMapa::Tipo::MetadeInferiorEsquerda:
                    canvas.drawPolygon(QPolygonF{c.topLeft(), c.bottomLeft(), c.bottomRight()}, caneta, cinzaCaneta(),
                                       forma.cor);
                    break;
                case FormaMapa::Tipo::MetadeSuperiorDireita:
                    canvas.drawPolygon(QPolygonF{c.topLeft(), c.topRight(), c.bottomRight()}, caneta, cinzaCaneta(),
                                       forma.cor);
                    break;
                }
            }
        }
    }

private:
    const QVector<LinhaMapa> &m_linhas;
};
}

// Days start right after the label column, so celula(2) is (larguraRotulo + 2·lado, 0, lado,
// lado); the grid and the header numbers both use this rectangle.
QRectF TfmRelMapaHospedagemq::celula(int dia) { return QRectF(larguraRotulo + dia * lado, 0, lado, lado); }

TfmRelMapaHospedagemq::TfmRelMapaHospedagemq(const QDate &primeiroDia, QVector<LinhaMapa> linhas)
    : m_linhas(std::move(linhas)), m_quartos({QStringLiteral("linha")})
{
    // One data row per line carrying its index drives the detail band once per room.
    for (int i = 0; i < m_linhas.size(); ++i)
        m_quartos.addRow({i});
    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    QuickRep1.setTitle(QStringLiteral("Mapa de Hospedagem"));
    QuickRep1.setDataSource(&m_quartos);
    // The band width is read after the page and margins are set, and it positions the
    // right-aligned date/time and page fields.
    const double largura = QuickRep1.bandWidthMm();

    ReportBand &cabecalho = QuickRep1.band(BandKind::PageHeader);
    cabecalho.setHeight(16);
    cabecalho.addLabel(QStringLiteral("lbTitulo"), QRectF(0, 0, 100, 7), QStringLiteral("Mapa de Hospedagem"),
                       reportFont(QStringLiteral("Arial"), 14, true, true));
    const QFont pequena = reportFont(QStringLiteral("Arial"), 8);
    cabecalho.add<ReportSystemField>(QStringLiteral("qrDataHora"), QRectF(largura - 50, 0, 50, 4),
                                     ReportSystemField::Kind::DateTime, pequena, Qt::AlignRight);
    cabecalho.add<ReportSystemField>(QStringLiteral("qrPagina"), QRectF(largura - 50, 4.5, 50, 4),
                                     ReportSystemField::Kind::PageNumber, pequena, Qt::AlignRight,
                                     QStringLiteral("Página "));
    // The period label is created empty and kept in qrPeriodo.
    qrPeriodo = cabecalho.addLabel(QStringLiteral("qrPeriodo"), QRectF(0, 9, largura - 55, 4), QString(),
                                   reportFont(QStringLiteral("Arial"), 8, true));

    // The row of day numbers, on every page.
    ReportBand &dias = QuickRep1.band(BandKind::ColumnHeader);
    dias.setHeight(lado);
    // The strip spans the label column plus every day, matching the width of one grid row.
    auto *faixa = dias.add<ReportShape>(QString(), QRectF(0, 0, larguraRotulo + TfmRelMapaHospedagemq::dias * lado, lado),
                                        ReportShape::Kind::Rectangle, caneta);
    faixa->setPen(caneta, cinzaCaneta());
    faixa->setBrush(cinzaClaro());
    const QFont fonteDia = reportFont(QStringLiteral("Arial"), 7);
    for (int i = 0; i < TfmRelMapaHospedagemq::dias; ++i) {
        // A zero-width rectangle at each day's left edge gives a vertical divider.
        auto *linha = dias.add<ReportShape>(QString(), QRectF(larguraRotulo + i * lado, 0, 0, lado),
                                            ReportShape::Kind::VerticalLine, caneta);
        linha->setPen(caneta, cinzaCaneta());
        // The number is primeiroDia plus i formatted as "dd", so starting on the 30th of a 31-day
        // month the cells read 30, 31, 01.
        auto *numero = dias.addLabel(QStringLiteral("dia%1").arg(i), celula(i).adjusted(0, 0.8, 0, -0.8),
                                     primeiroDia.addDays(i).toString(QStringLiteral("dd")), fonteDia, Qt::AlignCenter);
        // Turning off auto-size keeps the number inside its cell rectangle instead of letting the
        // label resize to its text.
        numero->setAutoSize(false);
    }

    ReportBand &quarto = QuickRep1.band(BandKind::Detail);
    quarto.setHeight(lado);
    // Passes the member m_linhas, already filled from the argument by the constructor's
    // initialiser list, so the item's reference stays valid as long as this object.
    quarto.add<GradeQuarto>(m_linhas);
}
