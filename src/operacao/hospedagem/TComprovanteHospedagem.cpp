/*
 * Builds the stay voucher as a report laid out in code and fills it from one stay. The constructor
 * reads every house rule, splits each into lines with QuebraLinhas and loads them into the
 * in-memory table ZNormas, which feeds the detail band one printed line per row. It then lays out
 * the title, detail and summary bands and keeps the labels that abre fills later. abre reads the
 * stay and its guest into those labels, and Comprovante1Click runs both for the stay under the
 * cursor of qyOcupado.
 */
#include "hospedagem/TComprovanteHospedagem.h"

#include "DataSet.h"
#include "Reais.h"
#include "ReportBand.h"
#include "ReportFonts.h"
#include "ReportItems.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QDateTime>

namespace {

QFont arial(double pontos, bool negrito = false) { return reportFont(QStringLiteral("Arial"), pontos, negrito); }

constexpr int caracteresPorLinha = 95;  // Arial 10 across the A4 printing width

} // namespace

QStringList TComprovanteHospedagem::QuebraLinhas(const QString &texto, int largura)
{
    QStringList linhas;
    // CRLF becomes LF first so no stray \r is left at a line's end; each paragraph is then broken
    // on its own.
    const QStringList paragrafos = QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString &paragrafo : paragrafos) {
        QString resto = paragrafo.trimmed();
        // A blank paragraph keeps an empty line, so the spacing between paragraphs survives.
        if (resto.isEmpty()) {
            linhas << QString();
            continue;
        }
        while (resto.size() > largura) {
            // The search runs backwards from index largura, so a blank exactly at the width still
            // counts. With largura 10, "abcd efghij klm" (15 characters) is cut at the blank at
            // index 4, giving "abcd"; the 10 characters left, "efghij klm", become the last line.
            qsizetype corte = resto.lastIndexOf(QLatin1Char(' '), largura);
            // No blank within the width (the text is trimmed, so none at index 0), so the word is
            // cut hard at largura.
            if (corte <= 0)
                corte = largura;
            linhas << resto.left(corte).trimmed();
            resto = resto.mid(corte).trimmed();
        }
        linhas << resto;
    }
    return linhas;
}

TComprovanteHospedagem::TComprovanteHospedagem(QObject *parent) : QObject(parent), ZNormas({QStringLiteral("norma")})
{
    setObjectName(QStringLiteral("ComprovanteHospedagem"));
    // Rules print in idnorma order. If the query fails the voucher simply has no rules and no
    // error is shown.
    SqlQuery normas(dmzDados->database(), QStringLiteral("select * from normas order by idnorma"));
    if (normas.exec())
        while (normas.next())
            for (const QString &linha : QuebraLinhas(normas.value(QStringLiteral("norma")).toString(), caracteresPorLinha))
                ZNormas.addRow({linha});

    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    QuickRep1.setTitle(QStringLiteral("Comprovante De Hospedagem"));
    QuickRep1.setDataSource(&ZNormas);
    // The band width is used for the full-width labels and to centre the signature block.
    const double largura = QuickRep1.bandWidthMm();
    const QFont rotulo = arial(10, true);
    const QFont valor = arial(10);

    ReportBand &titulo = QuickRep1.band(BandKind::Title);
    titulo.setHeight(62);
    titulo.addLabel(QStringLiteral("QRLabel1"), QRectF(0, 0, largura, 9), QStringLiteral("Comprovante De Hospedagem"), arial(16, true),
                    Qt::AlignHCenter);
    // Puts a bold caption 30 wide at the left and an empty value label from x 32 on the same line,
    // and returns the value label so abre can fill it.
    auto linha = [&](const QString &nome, double y, const QString &texto) {
        titulo.addLabel(nome + QStringLiteral("Rotulo"), QRectF(0, y, 30, 5), texto, rotulo);
        return titulo.addLabel(nome, QRectF(32, y, 120, 5), QString(), valor);
    };
    qrNome = linha(QStringLiteral("qrNome"), 14, QStringLiteral("Cliente : "));
    qrEntrada = linha(QStringLiteral("qrEntrada"), 21, QStringLiteral("Chegada : "));
    qrPrevSaida = linha(QStringLiteral("qrPrevSaida"), 28, QStringLiteral("Prev.Saida :"));
    qrVlDiaria = linha(QStringLiteral("qrVlDiaria"), 35, QStringLiteral("V.Diária : "));
    qrQuantidade = linha(QStringLiteral("qrQuantidade"), 42, QStringLiteral("Quantidade :"));
    qrValorTotal = linha(QStringLiteral("qrValorTotal"), 49, QStringLiteral("Total : "));
    titulo.addLabel(QStringLiteral("QRLabel8"), QRectF(0, 56, 40, 6), QStringLiteral("Normas"), arial(12, true));

    ReportBand &detalhe = QuickRep1.band(BandKind::Detail);
    detalhe.setHeight(5);
    detalhe.addField(QStringLiteral("norma"), QRectF(0, 0, largura, 5), QStringLiteral("norma"), valor);

    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    sumario.setHeight(40);
    // Centred: it starts 45 left of the middle and is 90 wide, the same box as the name below it.
    sumario.addLabel(QStringLiteral("QRLabel9"), QRectF(largura / 2 - 45, 25, 90, 5), QStringLiteral("______________________________________"),
                     valor, Qt::AlignHCenter);
    qrAssinatura = sumario.addLabel(QStringLiteral("qrAssinatura"), QRectF(largura / 2 - 45, 31, 90, 5), QString(), rotulo, Qt::AlignHCenter);
}

bool TComprovanteHospedagem::abre(int idHospedagem)
{
    SqlQuery q(dmzDados->database(),
               QStringLiteral("select h.entrada, h.prevsaida, h.vldiaria, c.nome,\n"
                              "(to_days(h.prevsaida) - to_days(h.entrada)) as data,\n"
                              "((to_days(h.prevsaida) - to_days(h.entrada)) * h.vldiaria) as valortotal\n"
                              "from hospedagem h left join hospede c on c.idhospede = h.idhospede\n"
                              "where h.cnthospedagem = :pIdHospedagem"));
    q.bind(QStringLiteral("pIdHospedagem"), idHospedagem);
    // execOrReport shows a database error itself; both an error and a missing stay give false.
    if (!q.execOrReport() || !q.next())
        return false;
    const QString dataHora = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    qrNome->setText(q.value(QStringLiteral("nome")).toString());
    qrEntrada->setText(q.value(QStringLiteral("entrada")).toDateTime().toString(dataHora));
    qrPrevSaida->setText(q.value(QStringLiteral("prevsaida")).toDateTime().toString(dataHora));
    qrVlDiaria->setText(reaisDaColuna(q.value(QStringLiteral("vldiaria"))));
    qrQuantidade->setText(QString::number(q.value(QStringLiteral("data")).toInt()));
    qrValorTotal->setText(reaisDaColuna(q.value(QStringLiteral("valortotal"))));
    // The signature line repeats the guest's name.
    qrAssinatura->setText(qrNome->text());
    return true;
}

void TComprovanteHospedagem::Comprovante1Click(QWidget *pai)
{
    DataSet &ocupado = *dmzDados->qyOcupado;
    // No open list or an empty list: there is no stay to print.
    if (!ocupado.isOpen() || ocupado.isEmpty())
        return;
    TComprovanteHospedagem comprovante;
    if (comprovante.abre(ocupado.field(QStringLiteral("codigo")).asInteger()))
        ReportPreview::show(comprovante.QuickRep1, pai);
}
