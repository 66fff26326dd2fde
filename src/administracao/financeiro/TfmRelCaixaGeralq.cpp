/*
 * Builds the printed general cash report over the rows of the data set passed in, then waits for
 * preenche to fill the period line and the total. The constructor sets up the A4 page, hands the
 * data module's row counter to the report for its stripes, and lays out three bands: a page header
 * with the title, period, date/time, page number and column titles; a detail line with one field
 * per column; and a summary holding the total label. A beforePrint hook on the detail band
 * recolours the memo, value and balance fields for each row.
 */
#include "financeiro/TfmRelCaixaGeralq.h"

#include "DataSet.h"
#include "ReportBand.h"
#include "ReportDataSource.h"
#include "ReportFonts.h"
#include "ReportFormat.h"
#include "ReportItems.h"
#include "financeiro/TextoFinanceiro.h"
#include "impressao/ListrasRelatorio.h"
#include "inicio/ModuloDados.h"

namespace {
QFont arial(double pontos, bool negrito = false) { return reportFont(QStringLiteral("Arial"), pontos, negrito); }
} // namespace

TfmRelCaixaGeralq::TfmRelCaixaGeralq(DataSet *qyCaixaGeral)
{
    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    QuickRep1.setTitle(QStringLiteral("Movimentação do caixa geral"));
    QuickRep1.setDataSet(qyCaixaGeral);
    // The shared counter starts at 0 for this report, and the report gets its address so it can
    // count the lines it prints.
    ModuloDados::atual()->ContadorLinhas = 0;
    QuickRep1.setRowCounter(&ModuloDados::atual()->ContadorLinhas);
    QuickRep1.setStripes(ListrasRelatorio::brancoEFaceDeBotao());
    // The printable band width in millimetres; the right-aligned header fields and the last column
    // are placed from it.
    const double largura = QuickRep1.bandWidthMm();

    ReportBand &cabecalho = QuickRep1.band(BandKind::PageHeader);
    cabecalho.setHeight(24);
    cabecalho.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, 120, 8), QStringLiteral("Movimentação do caixa geral"), arial(14, true));
    qrPeriodo = cabecalho.addLabel(QStringLiteral("qrPeriodo"), QRectF(0, 9, 120, 5), QString(), arial(9, true));
    const QFont pequena = arial(8);
    cabecalho.add<ReportSystemField>(QStringLiteral("qrDataHora"), QRectF(largura - 50, 0, 50, 4), ReportSystemField::Kind::DateTime, pequena,
                                     Qt::AlignRight);
    cabecalho.add<ReportSystemField>(QStringLiteral("qrPagina"), QRectF(largura - 50, 5, 50, 4), ReportSystemField::Kind::PageNumber, pequena,
                                     Qt::AlignRight, QStringLiteral("Página  "));
    struct Coluna {
        const char *titulo;
        const char *campo;
        double x, largura;
        Qt::Alignment alinhamento;
        ReportFormat::Function formato;
    };
    // Each column's x and width are shared by its header title at y 18 and its detail field, so
    // the two line up. The operator column takes whatever is left: on a 190 mm band it would be
    // 190 − 177 = 13 mm wide.
    const Coluna colunas[] = {
        {"Número", "idcaixageral", 0, 16, Qt::AlignRight, {}},
        {"Caixa", "idcaixa", 18, 16, Qt::AlignRight, {}},
        {"Data/Hora", "datahora", 37, 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
        {"Descrição", "memorando", 69, 60, Qt::AlignLeft, {}},
        {"Valor", "valor", 130, 22, Qt::AlignRight, ReportFormat::money()},
        {"Saldo", "saldofinal", 153, 22, Qt::AlignRight, ReportFormat::money()},
        {"Operador", "login", 177, largura - 177, Qt::AlignLeft, {}},
    };
    ReportBand &detalhe = QuickRep1.band(BandKind::Detail);
    detalhe.setHeight(5);
    // The hash maps each detail field's column name to its field, so the hook below can reach a
    // field by name.
    QHash<QString, ReportDataField *> campos;
    for (const Coluna &c : colunas) {
        cabecalho.addLabel(QString(), QRectF(c.x, 18, c.largura, 5), QString::fromUtf8(c.titulo), arial(9, true), c.alinhamento);
        campos.insert(QString::fromLatin1(c.campo), detalhe.addField(QString::fromLatin1(c.campo), QRectF(c.x, 0.5, c.largura, 4.5),
                                                                      QString::fromLatin1(c.campo), arial(8), c.alinhamento, c.formato));
    }
    // Before each line: an opening bold green; a negative balance bold red; a positive value red.
    detalhe.beforePrint = [campos](ReportBand &, const ReportContext &contexto, BandPrint &) {
        const Money valor = Money::fromVariant(contexto.data->current(QStringLiteral("valor")));
        const Money saldo = Money::fromVariant(contexto.data->current(QStringLiteral("saldofinal")));
        const bool abertura = contexto.data->current(QStringLiteral("memorando")).toString() == QLatin1String("Abertura do caixa");
        // Fields keep the font and colour of the last row printed, so every field is first put
        // back to plain black. Without this, a bold red row would leave the next rows bold red
        // too.
        for (ReportDataField *campo : campos) {
            QFont f = campo->font();
            f.setBold(false);
            campo->setFont(f);
            campo->setColour(Qt::black);
        }
        // Only these three fields are recoloured. The checks run in order, so an opening always
        // wins: an opening row whose balance is −5 still prints bold green. A row with value 0 and
        // balance 10 matches no case and stays black.
        for (const char *nome : {"memorando", "valor", "saldofinal"}) {
            ReportDataField *campo = campos.value(QString::fromLatin1(nome));
            QFont f = campo->font();
            QColor cor = Qt::black;
            if (abertura) {
                f.setBold(true);
                cor = TextoFinanceiro::verde();
            } else if (saldo < Money()) {
                f.setBold(true);
                cor = Qt::red;
            } else if (valor > Money()) {
                cor = Qt::red;
            }
            campo->setFont(f);
            campo->setColour(cor);
        }
    };
    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    sumario.setHeight(12);
    qrTotal = sumario.addLabel(QStringLiteral("qrTotal"), QRectF(0, 3, 120, 7), QString(), arial(12, true));
}

void TfmRelCaixaGeralq::preenche(const QString &periodo, Money saldo)
{
    // Must run before the report is shown, since both labels start empty. The total is navy when
    // the balance is exactly zero, because only a balance below Money() turns it red.
    qrPeriodo->setText(periodo);
    qrTotal->setText(QStringLiteral("Valor geral: ") + TextoFinanceiro::reais(saldo));
    qrTotal->setColour(saldo < Money() ? QColor(Qt::red) : TextoFinanceiro::navy());
}
