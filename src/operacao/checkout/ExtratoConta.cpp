/*
 * Builds the account statement of an open stay. It reads the guest and the consumption lines from
 * the database and copies the check-out window's fields into printable texts. It then either shows
 * them in a report preview or turns them into printer control bytes for the hotel's text printer.
 * BtExtratoClick runs these steps in order and stops at the first failed read, handing its error
 * to MostraFalha. controle only joins texts, so the printed layout lives in the label and value
 * widths it passes.
 */
#include "checkout/ExtratoConta.h"

#include "impressao/ComandosEscP.h"
#include "dialogos/EditValor.h"
#include "inicio/FalhaOperacao.h"
#include "ImpressoraTexto.h"
#include "Messages.h"
#include "ReportFormat.h"
#include "ReportPreview.h"
#include "impressao/RotinasTexto.h"
#include "checkout/TExtratoConta.h"
#include "checkout/TFFechaConta.h"
#include "inicio/TdmzDados.h"

#include <QLabel>
#include <QLineEdit>

using namespace ComandosEscP;

namespace ExtratoConta {

namespace {

// An amount as the receipt shows it, from its figure or from the field that holds it.
QString doRecibo(Money valor) { return ReciboHospedagem::reais(valor); }
// Text that does not parse as an amount prints as zero rather than failing the statement.
QString doRecibo(const QLineEdit *edit) { return doRecibo(Money::fromUserText(edit->text()).value_or(Money())); }

// A discount's rate with what it takes off, when it takes something.
QString percentual(const QLineEdit *edit, Money valor)
{
    // A zero discount prints the rate field alone; otherwise it prints the rate with the amount in
    // parentheses, as in "10 (R$ 5,98)".
    return valor == Money() ? edit->text() : edit->text() + QStringLiteral(" (") + ReciboHospedagem::reais(valor) + u')';
}

QByteArray secao(const QString &titulo)
{
    // Condensed and bold are on only for the title, and the section ends with left alignment
    // again, so the pieces that follow start at the left margin.
    return alinhaEsquerda + condensadoLiga + negritoLiga + convertido(titulo) + condensadoDesliga + negritoDesliga + "\n" + alinhaEsquerda;
}

// One label and its value, each brought to its own width by CompletaTexto.
struct Peca {
    const char *rotulo;
    int larguraRotulo;
    QString valor;
    int larguraValor;
};

// No line break is written between pieces, so each piece's position depends on the widths before
// it. The widths in each call come in groups of 67 columns (11+56, 18+15+16+18, 10+23+10+24), and
// changing one shifts every piece after it.
QByteArray pecas(std::initializer_list<Peca> lista)
{
    QByteArray t;
    for (const Peca &p : lista)
        t += esquerdaCondensado + Rotinas::CompletaTexto(convertido(QString::fromUtf8(p.rotulo)), p.larguraRotulo) +
             Rotinas::CompletaTexto(b(p.valor), p.larguraValor) + condensadoDesliga;
    return t;
}

QByteArray celula(bool primeira, const QString &texto, int largura)
{
    // Only the first cell of a row resets the alignment to the left; the next cells continue on
    // the same line.
    return (primeira ? alinhaEsquerda + condensadoLiga : condensadoLiga) + Rotinas::CompletaTexto(b(texto), largura) + condensadoDesliga;
}

} // namespace

// Left joins keep the stay even when its guest or room row is missing; those columns come back
// null and become empty texts or invalid dates.
std::optional<Hospede> LeHospede(int cntHospedagem, DatabaseError *erro)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select c.Nome, c.endereco, c.empresa, c.cnpj, c.ie, h.entrada, h.prevsaida,\n"
                                                    "q.nome as nomequarto from hospedagem h\n"
                                                    "left join hospede c on c.idhospede = h.idhospede\n"
                                                    "left join quarto q on q.idquarto = h.idquarto\n"
                                                    "where h.cnthospedagem = :PCNTHOSPEDAGEM"));
    q.bind(QStringLiteral("PCNTHOSPEDAGEM"), cntHospedagem);
    if (!q.exec()) {
        if (erro)
            *erro = q.error();
        // Only a failed query gives nullopt. A stay with no row yields an empty Hospede, which
        // prints blank fields.
        return std::nullopt;
    }
    Hospede h;
    if (q.next()) {
        h.nome = q.value(0).toString();
        h.endereco = q.value(1).toString();
        h.empresa = q.value(2).toString();
        h.cnpj = q.value(3).toString();
        h.ie = q.value(4).toString();
        h.entrada = q.value(5).toDateTime();
        h.prevSaida = q.value(6).toDateTime();
        h.nomeQuarto = q.value(7).toString();
    }
    return h;
}

std::optional<QVector<LinhaConsumo>> LeConsumo(int cntHospedagem, bool porData, DatabaseError *erro)
{
    // PontoDeVenda is left-joined, so lines without a point of sale are still listed with an empty
    // name. porData chooses between date-then-kind and kind-then-date, and the lines keep that
    // order in print.
    SqlQuery q(dmzDados->database(),
               QStringLiteral("Select Cons.data, Cons.descricao, Cons.unitario, Cons.quantidade, Cons.total, PV.Nome from consumo Cons\n"
                              "left join PontoDeVenda PV on Cons.IdPontoDeVenda = PV.IdPontoDeVenda\n") +
                   (porData ? QStringLiteral("where Cons.cnthospedagem = :PCNTHOSPEDAGEM order by Cons.data,Cons.tipo")
                            : QStringLiteral("where Cons.cnthospedagem = :PCNTHOSPEDAGEM order by Cons.tipo,Cons.data")));
    q.bind(QStringLiteral("PCNTHOSPEDAGEM"), cntHospedagem);
    if (!q.exec()) {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    }
    QVector<LinhaConsumo> linhas;
    // The quantity stays a QVariant and is formatted later by ReportFormat::generalNumber, so
    // fractional quantities are not rounded here.
    while (q.next())
        linhas.append({q.value(0).toDateTime(), q.value(1).toString(), Money::fromVariant(q.value(2)), q.value(3),
                       Money::fromVariant(q.value(4)), q.value(5).toString()});
    return linhas;
}

Figuras FigurasDaJanela(const TFFechaConta &j)
{
    // Amounts go through doRecibo and print as formatted money; counts and rates are copied as
    // typed. The four totals are taken from the labels as the window shows them, not recomputed.
    Figuras f;
    f.vlDiaria = doRecibo(j.EdPrecoDiaria);
    f.quantDiarias = j.EdQuantDiaria->text();
    f.diariaAnterior = doRecibo(j.EdPrecoDiariaAntiga);
    f.quantDiariasAnterior = j.EdQuantDiariaAntiga->text();
    f.itensConsumo = doRecibo(j.ConsumoCobrado.linhas);
    f.txRestaurante = QString::number(j.PercRestaurante);
    f.vlRestaurante = doRecibo(j.ConsumoCobrado.restaurante);
    f.txGarcon = j.EdGarcon->text();
    f.vlGarcon = doRecibo(j.ConsumoCobrado.comissao);
    f.consumo = doRecibo(j.EdConsumo);
    f.txAcrescimo = j.EdTaxa->text();
    f.vlAcrescimoHospedagem = doRecibo(j.Totais.acrescimoHospedagem);
    f.txAcrescimoGeral = j.TxAcrescimo.toUserText();
    f.vlAcrescimoGeral = doRecibo(j.Totais.acrescimoGeral);
    f.vlAcrescimo = doRecibo(j.EdTaxaReal);
    // The changed-rate row prints when the period has days or a nonzero value; with both zero it
    // is left out.
    f.temAlteradas = j.Diarias.diasAlterados > 0 || j.Diarias.valorAlterado != Money();
    f.diariasAlteradas = doRecibo(j.EdValorAltera);
    f.quantDiariasAlteradas = j.EdDiasAltera->text();
    f.consumoP = percentual(j.EdDConsumoP, j.Totais.descontoConsumoPercentual);
    f.consumoR = doRecibo(j.EdDConsumoR);
    f.hospedagemP = percentual(j.EdDHospedagemP, j.Totais.descontoHospedagemPercentual);
    f.hospedagemR = doRecibo(j.EdDHospedagemR);
    f.adiantamento = doRecibo(j.EdAdiantamento);
    f.forma1 = j.forma[0].EdForma->text();
    f.valor1 = doRecibo(j.forma[0].EdValor);
    f.forma2 = j.forma[1].EdForma->text();
    f.valor2 = doRecibo(j.forma[1].EdValor);
    f.creditos = j.LbCreditos->text();
    f.descontos = j.LbDescontos->text();
    f.pagamentos = j.LbPagamentos->text();
    f.geral = j.LbTotal->text();
    return f;
}

QByteArray controle(const Hospede &h, const Figuras &f, const QVector<LinhaConsumo> &consumo, bool imprimePV, const ConfigRecibo &config)
{
    QByteArray t = reinicia;
    for (const QString &topo : config.topo)
        t += centrada(topo);
    t += tracosCondensados(colunasCondensadas);
    t += alinhaCentro + larguraDuplaLiga + negritoLiga + convertido(QStringLiteral("EXTRATO DE CONTA")) + larguraDuplaDesliga +
         negritoDesliga + "\n" + alinhaEsquerda;
    t += tracosCondensados(colunasCondensadas) + crlf;
    t += secao(QStringLiteral("CLIENTE"));
    t += pecas({{"Nome     : ", 11, h.nome, 56},
                {"Endereço : ", 11, h.endereco, 56},
                {"Empresa  : ", 11, h.empresa, 56},
                {"CNPJ     : ", 11, h.cnpj, 22},
                {"Insc. Est  : ", 12, h.ie, 22},
                {"Entrada  : ", 11, ReportFormat::display(h.entrada), 22},
                {"Prev.Saida : ", 12, ReportFormat::display(h.prevSaida), 22},
                {"Número   : ", 11, h.nomeQuarto, 56}});
    t += tracosCondensados(colunasCondensadas) + crlf;
    t += secao(QStringLiteral("CREDITOS"));
    t += pecas({{"Vl.Diaria       : ", 18, f.vlDiaria, 15},
                {"Quant.Diarias : ", 16, f.quantDiarias, 18},
                {"Diaria Anterior : ", 18, f.diariaAnterior, 15},
                {"Quant.Diarias : ", 16, f.quantDiariasAnterior, 18}});
    if (f.temAlteradas)
        t += pecas({{"Diárias Ant. Alteradas : ", 25, f.diariasAlteradas, 17}, {"Quant.Diarias : ", 16, f.quantDiariasAlteradas, 9}});
    t += pecas({{"Itens Consumo   : ", 18, f.itensConsumo, 49},
                {"TX Restaurante  : ", 18, f.txRestaurante, 15},
                {"VL Restaurante: ", 16, f.vlRestaurante, 18},
                {"TX Garçon       : ", 18, f.txGarcon, 15},
                {"VL Garçon     : ", 16, f.vlGarcon, 18},
                {"Consumo         : ", 18, f.consumo, 49},
                {"TX Acrescimo    : ", 18, f.txAcrescimo, 15},
                {"VL Acr. Hosp. : ", 16, f.vlAcrescimoHospedagem, 18},
                {"TX Acresc.Geral : ", 18, f.txAcrescimoGeral, 15},
                {"VL Acr. Geral : ", 16, f.vlAcrescimoGeral, 18},
                {"VL Acrescimo    : ", 18, f.vlAcrescimo, 49}});
    t += tracosCondensados(colunasCondensadas);
    t += secao(QStringLiteral("DESCONTOS"));
    t += pecas({{"Consumo %    : ", 15, f.consumoP, 18},
                {"Consumo R$    : ", 16, f.consumoR, 18},
                {"Hospedagem % : ", 15, f.hospedagemP, 18},
                {"Hospedagem R$ : ", 16, f.hospedagemR, 18},
                {"Adiantamento : ", 15, f.adiantamento, 52}});
    t += tracosCondensados(colunasCondensadas);
    t += secao(QStringLiteral("PAGAMENTO"));
    t += pecas({{"Forma 1 : ", 10, f.forma1, 23}, {"Valor 1 : ", 10, f.valor1, 24}, {"Forma 2 : ", 10, f.forma2, 23}, {"Valor 2 : ", 10, f.valor2, 24}});
    t += tracosCondensados(colunasCondensadas);
    t += secao(QStringLiteral("TOTALIZACAO"));
    t += pecas({{"Creditos   : ", 13, f.creditos, 54},
                {"Descontos  : ", 13, f.descontos, 54},
                {"Pagamentos : ", 13, f.pagamentos, 54},
                {"Geral      : ", 13, f.geral, 54}});
    t += tracosCondensados(colunasCondensadas);
    // The consumption section and its header row are left out entirely when the stay has no lines.
    if (!consumo.isEmpty()) {
        t += secao(QStringLiteral("CONSUMO"));
        t += celula(true, QStringLiteral("Data"), 11) + celula(false, QStringLiteral("Descricao"), 31) + celula(false, QStringLiteral("V.Unit"), 10) +
             celula(false, QStringLiteral("Qtd."), 5) + celula(false, QStringLiteral("V.Total"), 10);
        for (const LinhaConsumo &l : consumo) {
            // The cell widths 11, 31, 10, 5 and 10 add up to 67, matching the header row above.
            t += celula(true, l.data.toString(QStringLiteral("dd/MM/yyyy")), 11) + celula(false, l.descricao, 31) +
                 celula(false, ReciboHospedagem::reais(l.unitario), 10) + celula(false, ReportFormat::generalNumber(l.quantidade), 5) +
                 celula(false, ReciboHospedagem::reais(l.total), 10);
            // With imprimePV the point of sale takes a full condensed line of its own under each
            // item.
            if (imprimePV)
                t += celula(false, QStringLiteral("PONTO DE VENDA : ") + l.pontoDeVenda, colunasCondensadas);
        }
    }
    for (const QString &rodape : config.rodape)
        t += centrada(rodape);
    t += repete(crlf, 16);
    return t;
}

void BtExtratoClick(const TFFechaConta &janela, QWidget *pai)
{
    // Only the exact value "S" turns on the point of sale line.
    const bool imprimePV = dmzDados->qyConfig->field(QStringLiteral("ImprimePV")).asString() == QLatin1String("S");
    DatabaseError erro;
    const auto hospede = LeHospede(janela.CntHospedagem, &erro);
    if (!hospede) {
        MostraFalha(erro);
        return;
    }
    // The order is asked only after the guest is read, so a failed guest read skips the question.
    const bool porData = Messages::show({QStringLiteral("Deseja Ordenar Por Data ??"), QStringLiteral("AVISO"), Messages::Icon::Question,
                                         Messages::Buttons::YesNo}) == Messages::Answer::Yes;
    const auto consumo = LeConsumo(janela.CntHospedagem, porData, &erro);
    if (!consumo) {
        MostraFalha(erro);
        return;
    }
    const Figuras figuras = FigurasDaJanela(janela);
    // An empty or blank ImpressoraHotel setting means the report preview; any other value names
    // the text printer.
    const QString impressora = dmzDados->qyConfig->field(QStringLiteral("ImpressoraHotel")).asString().trimmed();
    if (impressora.isEmpty()) {
        TExtratoConta relatorio(*hospede, figuras, *consumo, imprimePV);
        ReportPreview::show(relatorio.QuickRep1, pai);
        return;
    }
    const auto config = ReciboHospedagem::configRecibo();
    // Without a receipt configuration nothing is printed, and no message is shown here.
    if (!config)
        return;
    // The printer object is built from the settings file ArqIni and receives the bytes built by
    // controle.
    ImpressoraTexto(dmzDados->ArqIni.get()).imprime(impressora, controle(*hospede, figuras, *consumo, imprimePV, *config));
}

} // namespace ExtratoConta
