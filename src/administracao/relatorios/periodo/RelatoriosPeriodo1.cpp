/*
 * Builds and previews the reports of the TfmRelPeriodo1 dialog: analytic summary by payment form,
 * stock postings, reservations, safe movement, expiring products and withdrawals. Each report
 * opens the shared qySQL with the period's half-open range, narrowed by the dialog's operator
 * where it applies, then previews a layout with its caption through mostra. The analytic summary
 * also runs two side queries whose sums go into the layout's somas. The reservations report lists
 * its own in-memory table instead of qySQL, with each reservation followed by its advances.
 */
#include "relatorios/periodo/RelatoriosPeriodo1.h"

#include "DataSet.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/TFmRelSangriasQ.h"
#include "relatorios/periodo/TfmRelCofreq.h"
#include "relatorios/periodo/TfmRelLogEstoqueq.h"
#include "relatorios/periodo/TfmRelPeriodo1.h"
#include "relatorios/periodo/TfmRelProdVencq.h"
#include "relatorios/periodo/TfmRelReservaAdq.h"
#include "relatorios/periodo/TfmRelResumoAnalit.h"
#include "Sql.h"

#include <QLineEdit>

namespace RelatoriosPeriodo1 {
namespace {

DataSet &qySQL() { return *dmzDados->qySQL; }

// Takes caption text instead of the period, so Sangrias can pass its own "ate" caption.
void mostra(LayoutLista &layout, const QString &legenda, TfmRelPeriodo1 &dialogo)
{
    if (layout.qrPeriodo)
        layout.qrPeriodo->setText(legenda);
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(&dialogo);
}

// " and <coluna> = :poperador" when an operator is chosen.
QString doOperador(const TfmRelPeriodo1 &dialogo, const QString &coluna, QVariantMap &parametros)
{
    // An empty operator leaves the map untouched and adds no condition. Otherwise the operator is
    // stored under poperador, and a second call on the same map stores the same value again, so
    // one binding serves both conditions.
    if (dialogo.operador().isEmpty())
        return {};
    parametros.insert(QStringLiteral("poperador"), dialogo.operador());
    return QStringLiteral(" and %1 = :poperador").arg(coluna);
}

} // namespace

void ResumoAnalitico(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo)
{
    QVariantMap parametros = periodo.parametros();
    // The operator narrows both the stays, by their login, and the advances, by theirs, using the
    // one poperador value.
    const QString daEstada = doOperador(dialogo, QStringLiteral("h.login"), parametros);
    // Every payment form is listed; one without stays in the period gets zeros through the left
    // join. Per form, c2 counts stays and c3 sums days. c4 is the days' value plus transfers, c5
    // is the total plus transfers minus discount, c6 is the discount and c20 the advances. The
    // result column total is c4 - c6 - c20. For example, a form with one stay of 3 days at 100,
    // discount 20 and an advance of 50 gives c4 300 and total 230. The advances are taken by their
    // own date in the period, not by the stay's.
    const QString doAdiantamento = doOperador(dialogo, QStringLiteral("login"), parametros);
    // Advances are summed per stay before they meet the stay: a stay with two advances counts once.
    if (!AbreConsulta(
            qySQL(),
            {QStringLiteral("select upper(f.descricao) as c1, coalesce(e.c2, 0) as c2, coalesce(e.c3, 0) as c3,"),
             QStringLiteral(" coalesce(e.c4, 0) as c4, coalesce(e.c5, 0) as c5, coalesce(e.c6, 0) as c6,"),
             QStringLiteral(" coalesce(e.c20, 0) as c20,"),
             QStringLiteral(" coalesce(e.c4, 0) - coalesce(e.c6, 0) - coalesce(e.c20, 0) as total"),
             QStringLiteral("from formapagamento f left join ("),
             QStringLiteral(" select h.idformapag, count(*) as c2, sum(coalesce(h.diarias, 0)) as c3,"),
             QStringLiteral("  sum(coalesce(h.vldiaria * h.diarias, 0) + coalesce(h.vltransferencia * h.diastransferencia, 0)) as c4,"),
             QStringLiteral("  sum(coalesce(h.total, 0) + coalesce(h.vltransferencia * h.diastransferencia, 0)"
                            " - coalesce(h.vldesconto, 0)) as c5,"),
             QStringLiteral("  sum(coalesce(h.vldesconto, 0)) as c6, sum(coalesce(a.adiantamento, 0)) as c20"),
             QStringLiteral(" from hospedagem h"),
             // The period's advances by their date: over a year of a young history the server would
             // rather read every advance ever paid.
             QStringLiteral(" left join (select cnthospedagem, sum(valoradiantamento) as adiantamento"
                            " from adiantamento force index (ix_adiantamento_dataadiantamento)"),
             QStringLiteral("  where dataadiantamento >= :pini and dataadiantamento < :pfim") + doAdiantamento,
             QStringLiteral("  group by cnthospedagem) a on a.cnthospedagem = h.cnthospedagem"),
             QStringLiteral(" where h.status = 'I' and h.saida >= :pini and h.saida < :pfim") + daEstada,
             QStringLiteral(" group by h.idformapag) e on e.idformapag = f.idformapag"),
             QStringLiteral("order by f.descricao, f.idformapag")},
            parametros))
        return;

    // The layout is created before the side queries because their sums are written into its somas.
    TfmRelResumoAnalit layout;
    // The period's postings by their date, then each one's stay by its key; over a year the server
    // would rather read every posting ever made.
    SqlQuery consumo(dmzDados->database(),
                     QStringLiteral("select c.tipo, sum(c.total) from consumo c force index (ix_consumo_data)"
                                    " straight_join hospedagem h on h.cnthospedagem = c.cnthospedagem"
                                    " where h.status = 'I' and c.data >= :pini and c.data < :pfim"
                                    " and c.tipo in ('ESTOQUE', 'GERAL', 'FRIGOBAR', 'RESTAURANTE', 'TELEFONIA')"
                                    " group by c.tipo"));
    // Only the period is bound here, so the consumption sums ignore the operator.
    consumo.bind(QStringLiteral("pini"), periodo.ini).bind(QStringLiteral("pfim"), periodo.fim.addDays(1));
    if (!consumo.execOrReport())
        return;
    TfmRelResumoAnalit::SomasPeriodo &somas = layout.somas;
    while (consumo.next()) {
        const QString tipo = consumo.value(0).toString().toUpper();
        // A negative sum is floored to zero. The type is upper-cased before it picks its field;
        // since the statement only returns the five listed types, the last branch receives
        // TELEFONIA.
        const Money soma = std::max(Money(), Money::fromVariant(consumo.value(1)));
        (tipo == QLatin1String("ESTOQUE")         ? somas.estoque
         : tipo == QLatin1String("GERAL")         ? somas.geral
         : tipo == QLatin1String("FRIGOBAR")      ? somas.frigobar
         : tipo == QLatin1String("RESTAURANTE")   ? somas.restaurante
                                                  : somas.telefonia) = soma;
    }
    // A separate map for the expense sum, which gets its own operator condition on login, so only
    // this query's values are bound to it.
    QVariantMap doLogin = periodo.parametros();
    // By the date's index, as the expenses report reads them.
    SqlQuery despesas(dmzDados->database(),
                      QStringLiteral("select sum(valor) from despesa force index (ix_despesa_data_pago)"
                                     " where data >= :pini and data < :pfim") +
                          doOperador(dialogo, QStringLiteral("login"), doLogin));
    for (auto it = doLogin.cbegin(); it != doLogin.cend(); ++it)
        despesas.bind(it.key(), it.value());
    if (!despesas.execOrReport())
        return;
    // The aggregate returns one row. With no expense the SUM is null, and the max keeps the result
    // at zero or above.
    if (despesas.next())
        somas.despesas = std::max(Money(), Money::fromVariant(despesas.value(0)));
    mostra(layout, periodo.legenda(), dialogo);
}

void LancamentosEstoque(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo)
{
    // Exits carry no invoice: the invoice is joined only where there is one.
    if (!AbreConsulta(qySQL(),
                      {QStringLiteral("select n.numeronota, l.*, e.descricao, e.custo, e.venda,"),
                       QStringLiteral(" case l.tipoentradasaida when 'E' then 'Entrada' when 'S' then 'Saída' else '' end as tipo"),
                       // The period's postings by their date, then their products: the server would
                       // rather read each product's whole history.
                       QStringLiteral(" from logestoque l force index (ix_logestoque_data)"),
                       QStringLiteral(" straight_join estoque e on e.idestoque = l.idestoque"),
                       QStringLiteral(" left join notafiscal n on n.idnotafiscal = l.idnotafiscal"),
                       QStringLiteral(" where l.data >= :pini and l.data < :pfim"),
                       QStringLiteral(" order by l.data, l.idlogestoque")},
                      periodo.parametros()) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há lançamento de mercadorias neste período!"), dialogo.edIni))
        return;
    TfmRelLogEstoqueq layout;
    mostra(layout, periodo.legenda(), dialogo);
}

void Reservas(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo, int tipo)
{
    // tipo 3 lists reservations of type R, 4 those of type P and 5 cancelled ones, bound with an
    // empty type. tipo - 3 indexes the title and colour arrays below.
    const bool canceladas = tipo == 5;
    // A reservation is listed when its booking, arrival or departure date falls in the period.
    // :pini and :pfim each appear three times and are bound once.
    const QString condicao =
        QStringLiteral(" where r.tipo = :ptipo and ((r.dtreserva >= :pini and r.dtreserva < :pfim)"
                       " or (r.dtchegada >= :pini and r.dtchegada < :pfim)"
                       " or (r.dtsaida >= :pini and r.dtsaida < :pfim))");
    QVariantMap parametros = periodo.parametros();
    parametros.insert(QStringLiteral("ptipo"), tipo == 3 ? QStringLiteral("R") : tipo == 4 ? QStringLiteral("P") : QString());
    DataSet &reservas = qySQL();
    if (!AbreConsulta(reservas,
                      {QStringLiteral("select r.idreserva, q.nome as quarto, r.dtreserva, r.dtchegada, r.dtsaida,"
                                      " r.vlcombinado, h.nome, r.logincadastra, r.logincancela, r.dtcancela"),
                       QStringLiteral(" from reserva r inner join quarto q on q.idquarto = r.idquarto"),
                       QStringLiteral(" inner join hospede h on h.idhospede = r.idhospede"), condicao,
                       QStringLiteral(" order by r.dtreserva, r.idreserva")},
                      parametros) ||
        AvisaSeVazio(reservas, QStringLiteral("Não há reservas neste período!"), dialogo.edIni))
        return;

    // Advances of the reservations listed, read at once and placed under their reservation.
    QHash<int, QVector<QVariantList>> adiantamentos;
    // Advances are read only for tipo 3, with one query under the same condition. They are grouped
    // by reservation id in date order, so each reservation's list is already sorted.
    if (tipo == 3) {
        SqlQuery q(dmzDados->database(),
                   // From the period's reservations to their advances: the server would otherwise
                   // read every advance ever taken and look each one's reservation up.
                   QStringLiteral("select a.idreserva, a.idadiantamento, a.dataadiantamento, a.valoradiantamento"
                                  " from reserva r straight_join adiantamento a on a.idreserva = r.idreserva") +
                       condicao + QStringLiteral(" order by a.idreserva, a.dataadiantamento, a.idadiantamento"));
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.bind(it.key(), it.value());
        if (!q.execOrReport())
            return;
        while (q.next())
            adiantamentos[q.value(0).toInt()].append({q.value(1), q.value(2), q.value(3)});
    }

    // Each reservation row is followed by one row per advance, all in this in-memory table.
    ReportTable linhas({QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4"),
                        QStringLiteral("c5"), QStringLiteral("c6"), QStringLiteral("c8"), QStringLiteral("c9"),
                        QStringLiteral("c10")});
    Money total;
    for (int i = 0; i < reservas.recordCount(); ++i) {
        const auto v = [&](const char *campo) { return reservas.valueAt(i, reservas.fieldIndex(QString::fromLatin1(campo))); };
        const int id = v("idreserva").toInt();
        // For cancelled reservations the cancel date and the login of whoever cancelled take the
        // place of the booking date and the creator's login.
        linhas.addRow({id, v("quarto"), QVariant(), v("nome"), canceladas ? v("dtcancela") : v("dtreserva"), v("dtchegada"),
                       QVariant(), v("dtsaida"), canceladas ? v("logincancela") : v("logincadastra")});
        for (const QVariantList &a : adiantamentos.value(id)) {
            // Advance rows fill only c3 (advance id), c5 (date) and c8 (value). The total adds
            // every advance listed; advances of 100 and 50 show 150.
            linhas.addRow({QVariant(), QVariant(), a[0], QVariant(), a[1], QVariant(), a[2], QVariant(), QVariant()});
            total += Money::fromVariant(a[2]);
        }
    }

    TfmRelReservaAdq layout;
    // The layout reads this table rather than qySQL, so the table must outlive the preview below,
    // which it does as a local of this function.
    layout.QuickRep1.setDataSource(&linhas);
    const QString titulos[] = {QStringLiteral("Reservas com adiantamento"), QStringLiteral("Reservas sem adiantamento"),
                               QStringLiteral("Reservas canceladas")};
    const QColor cores[] = {EstiloRelatorio::azul(), EstiloRelatorio::vermelho(), QColor(Qt::black)};
    layout.lbTitulo->setText(titulos[tipo - 3]);
    layout.lbTitulo->setColour(cores[tipo - 3]);
    layout.QuickRep1.setTitle(titulos[tipo - 3]);
    // In the cancelled list, columns 4 and 8 are titled for the cancellation.
    if (canceladas) {
        layout.titulosColunas[4]->setText(QStringLiteral("Cancela"));
        layout.titulosColunas[8]->setText(QStringLiteral("Cancelado"));
    }
    // The advance total and its label appear only in the list of reservations with advances.
    if (tipo == 3) {
        layout.lbTotalAdiantamento->setText(QStringLiteral("Total Adiantamento:"));
        layout.qrTotal->setText(EstiloRelatorio::dinheiro(total));
    }
    mostra(layout, periodo.legenda(), dialogo);
}

void CofreGeral(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo)
{
    // Lists only the cash-book entries of type 'F' dated in the period.
    if (!AbreConsulta(qySQL(),
                      {QStringLiteral("select * from caixageral"),
                       QStringLiteral(" where tipolanc = 'F' and datahora >= :pini and datahora < :pfim"),
                       QStringLiteral(" order by datahora, idcaixageral")},
                      periodo.parametros()) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há movimentação nesse período!"), dialogo.edIni))
        return;
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Entrada na movimentação do caixa geral (Cofre)"));
    TfmRelCofreq layout;
    mostra(layout, periodo.legenda(), dialogo);
}

void ProdutosAVencer(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo)
{
    if (!AbreConsulta(qySQL(),
                      // The period's expiries by their date, then their products and invoices.
                      {QStringLiteral("select e.descricao, l.datavencimento, n.numeronota"
                                      " from logestoque l force index (ix_logestoque_datavencimento)"),
                       QStringLiteral(" straight_join estoque e on e.idestoque = l.idestoque"),
                       QStringLiteral(" left join notafiscal n on n.idnotafiscal = l.idnotafiscal"),
                       QStringLiteral(" where l.datavencimento >= :pini and l.datavencimento < :pfim"),
                       QStringLiteral(" order by l.datavencimento, l.idlogestoque")},
                      periodo.parametros()) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há produtos a vencer nesse período!"), dialogo.edIni))
        return;
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Relatório de produtos a vencer"));
    TfmRelProdVencq layout;
    mostra(layout, periodo.legenda(), dialogo);
}

void Sangrias(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo)
{
    QVariantMap parametros = periodo.parametros();
    const QString doOperadorEscolhido = doOperador(dialogo, QStringLiteral("san.operador"), parametros);
    if (!AbreConsulta(qySQL(),
                      {QStringLiteral("select san.idsangria, san.operador, san.motivo, san.valor, san.data, mot.motivo as tipo"),
                       // The period's withdrawals by their date, then their kind: from the kinds the
                       // server reads every withdrawal of each.
                       QStringLiteral(" from sangrias san force index (ix_sangrias_data)"),
                       QStringLiteral(" straight_join motivosangria mot on mot.idmotivo = san.idmotivo"),
                       QStringLiteral(" where san.data >= :pini and san.data < :pfim") + doOperadorEscolhido,
                       QStringLiteral(" order by mot.motivo, san.data, san.operador, san.idsangria")},
                      parametros))
        return;
    // The empty check is made apart from the open and gives no focus back to the first date.
    if (AvisaSeVazio(qySQL(), QStringLiteral("Não há sangrias nesse período!")))
        return;
    TFmRelSangriasQ layout;
    // The caption is built from the typed dates joined by " ate ", not from legenda().
    mostra(layout, periodo.textoIni + QStringLiteral(" ate ") + periodo.textoFim, dialogo);
}

} // namespace RelatoriosPeriodo1
