/*
 * Builds the operator's cash report and fills its labels. The constructor copies each LinhaCaixa
 * into the in-memory table linhas and makes that table the report's data source. It then lays out
 * the page header, a detail band whose fields read that table's columns, and the summary band. The
 * detail band's beforePrint hook reads the current row's tipolanc and sinal and restyles the
 * printed fields for each row. After construction and before printing, the caller runs preenche,
 * which writes the operator, the balance text and the card-fee total into labels whose pointers
 * the constructor keeps.
 */
#include "caixa/TfmRelCaixq.h"

#include "Clock.h"
#include "ReportBand.h"
#include "ReportFonts.h"
#include "ReportFormat.h"
#include "ReportItems.h"

#include <QDate>

namespace {

// Every font of the report is Arial; only the size in points and the bold vary.
QFont arial(double pontos, bool negrito = false) { return reportFont(QStringLiteral("Arial"), pontos, negrito); }

} // namespace

// These column names are the names that addField and current() look up later, so they must match
// exactly, case included ("Datahora", "Saldofinal").
TfmRelCaixq::TfmRelCaixq(const QList<LinhaCaixa> &rows, QObject *parent)
    : QObject(parent),
      linhas({QStringLiteral("Datahora"), QStringLiteral("Memorando"), QStringLiteral("sinal"), QStringLiteral("valor"),
              QStringLiteral("Saldofinal"), QStringLiteral("tipolanc")})
{
    setObjectName(QStringLiteral("fmRelCaixq"));
    for (const auto &l : rows)
        linhas.addRow({l.dataHora, l.memorando, l.sinal, l.valor.toVariant(), l.saldoFinal.toVariant(), l.tipoLanc});
    QuickRep1.setPage(QPageSize(QPageSize::Letter), QPageLayout::Portrait);
    QuickRep1.setTitle(QStringLiteral("MOVIMENTO DO CAIXA"));
    QuickRep1.setDataSource(&linhas);
    // Right-hand items are placed from the band width, so they stay flush right while left-hand
    // items sit at fixed offsets; with largura 190, Valor spans 120 to 150 and Saldo spans 160 to
    // 190.
    const double largura = QuickRep1.bandWidthMm();

    ReportBand &cabecalho = QuickRep1.band(BandKind::PageHeader);
    cabecalho.setHeight(26);
    cabecalho.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, 120, 9), QStringLiteral("MOVIMENTO DO CAIXA"), arial(16, true));
    // The printed date is the day the report is built, taken from Clock, not a row's date.
    cabecalho.addLabel(QStringLiteral("qrData"), QRectF(largura - 40, 2, 40, 5), Clock::today().toString(QStringLiteral("dd/MM/yyyy")),
                       arial(9), Qt::AlignRight);
    // The pointer is kept so that preenche can append the login after "Operador: ".
    qrOperador = cabecalho.addLabel(QStringLiteral("qrOperador"), QRectF(0, 11, 120, 5), QStringLiteral("Operador: "), arial(10, true));
    const QFont titulo = arial(9, true);
    cabecalho.addLabel(QStringLiteral("QRLabel2"), QRectF(0, 20, 35, 5), QStringLiteral("Data/hora"), titulo);
    cabecalho.addLabel(QStringLiteral("QRLabel3"), QRectF(38, 20, 80, 5), QStringLiteral("Histórico"), titulo);
    cabecalho.addLabel(QStringLiteral("QRLabel4"), QRectF(largura - 70, 20, 30, 5), QStringLiteral("Valor"), titulo, Qt::AlignRight);
    cabecalho.addLabel(QStringLiteral("QRLabel6"), QRectF(largura - 30, 20, 30, 5), QStringLiteral("Saldo"), titulo, Qt::AlignRight);

    ReportBand &detalhe = QuickRep1.band(BandKind::Detail);
    detalhe.setHeight(5.5);
    const QFont fonte = arial(9);
    // These are the field objects the hook restyles; the same objects print every row.
    QList<ReportDataField *> campos = {
        detalhe.addField(QStringLiteral("Datahora"), QRectF(0, 0.5, 35, 4.5), QStringLiteral("Datahora"), fonte, Qt::AlignLeft,
                         ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))),
        detalhe.addField(QStringLiteral("Memorando"), QRectF(38, 0.5, 85, 4.5), QStringLiteral("Memorando"), fonte),
        detalhe.addField(QStringLiteral("sinal"), QRectF(largura - 76, 0.5, 5, 4.5), QStringLiteral("sinal"), fonte),
        detalhe.addField(QStringLiteral("valor"), QRectF(largura - 70, 0.5, 30, 4.5), QStringLiteral("valor"), fonte, Qt::AlignRight,
                         ReportFormat::money()),
        detalhe.addField(QStringLiteral("Saldofinal"), QRectF(largura - 30, 0.5, 30, 4.5), QStringLiteral("Saldofinal"), fonte,
                         Qt::AlignRight, ReportFormat::money()),
    };
    // Openings and closings bold black; entries and exits in the colour of their sign.
    detalhe.beforePrint = [this, campos](ReportBand &, const ReportContext &, BandPrint &) {
        // current() reads the row now being printed from linhas, the same table the fields show.
        const QString tipo = linhas.current(QStringLiteral("tipolanc")).toString();
        const QString sinal = linhas.current(QStringLiteral("sinal")).toString();
        const bool marco = tipo == QLatin1String("A") || tipo == QLatin1String("F");
        // Rows of any kind other than A, F, E or S return here and leave the fields untouched.
        if (!marco && tipo != QLatin1String("E") && tipo != QLatin1String("S"))
            return;
        for (ReportDataField *campo : campos) {
            QFont f = campo->font();
            // Bold is switched off for E and S rows as well, because an earlier opening or closing
            // row would otherwise leave these shared fields bold.
            f.setBold(marco);
            campo->setFont(f);
            // An E or S row whose sign is neither "+" nor "-" gets no colour change.
            if (marco)
                campo->setColour(Qt::black);
            else if (sinal == QLatin1String("+"))
                campo->setColour(Qt::blue);
            else if (sinal == QLatin1String("-"))
                campo->setColour(Qt::red);
        }
    };

    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    sumario.setHeight(45);
    sumario.addLabel(QStringLiteral("QRLabel8"), QRectF(0, 4, 40, 7), QStringLiteral("Saldo final"), arial(12, true));
    // The balance label and the card-fee labels start empty; preenche fills them.
    QRLabel9 = sumario.addLabel(QStringLiteral("QRLabel9"), QRectF(42, 3, 80, 8), QString(), arial(14, true));
    QRLabel5 = sumario.addLabel(QStringLiteral("QRLabel5"), QRectF(0, 13, 80, 5), QStringLiteral("Total da tarifa de Cartão de crédito"),
                                arial(9, true));
    lbTarifaCartao = sumario.addLabel(QStringLiteral("lbTarifaCartao"), QRectF(82, 13, 40, 5), QString(), arial(9, true));
    // The signature lines are for the cashier on the left and the "Visto" on the right, flush with
    // the band's right edge.
    sumario.addLabel(QStringLiteral("QRLabel10"), QRectF(0, 34, 70, 5), QStringLiteral("______________________________"), fonte);
    sumario.addLabel(QStringLiteral("QRLabel11"), QRectF(0, 39, 70, 5), QStringLiteral("Caixa"), fonte, Qt::AlignHCenter);
    sumario.addLabel(QStringLiteral("QRLabel12"), QRectF(largura - 70, 34, 70, 5), QStringLiteral("______________________________"), fonte);
    sumario.addLabel(QStringLiteral("QRLabel13"), QRectF(largura - 70, 39, 70, 5), QStringLiteral("Visto"), fonte, Qt::AlignHCenter);
}

// saldoTexto is printed exactly as the caller formatted it.
void TfmRelCaixq::preenche(const QString &login, const QString &saldoTexto, Money tarifaCartao)
{
    qrOperador->setText(QStringLiteral("Operador: ") + login);
    QRLabel9->setText(saldoTexto);
    // Only a fee above zero is shown. At zero or below, the caption and the amount are hidden and
    // their text is cleared. For example, a fee of 12,50 prints "R$ 12,50".
    const bool temTarifa = tarifaCartao > Money();
    QRLabel5->setVisible(temTarifa);
    lbTarifaCartao->setVisible(temTarifa);
    QRLabel5->setText(temTarifa ? QStringLiteral("Total da tarifa de Cartão de crédito") : QString());
    lbTarifaCartao->setText(temTarifa ? QStringLiteral("R$ ") + tarifaCartao.toUserText() : QString());
}
