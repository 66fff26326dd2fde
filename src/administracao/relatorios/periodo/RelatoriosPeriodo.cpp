/*
 * Builds and previews the reports of the TfmRelPeriodo dialog. Each entry point composes a
 * statement with the period's :pini/:pfim plus the dialog's filter or order, and opens it on the
 * shared data set qySQL through AbreConsulta. It returns on a server error or, for most reports,
 * on an empty result; otherwise it sets the layout's captions and totals and previews it through
 * mostra. The descriptive summary first refills the connection's temporary table temprel with
 * PreencheTempRel and then lists that table. The occupancy map is handed to MontaMapa.
 */
#include "relatorios/periodo/RelatoriosPeriodo.h"

#include "DataSet.h"
#include "hospede/OperacoesHospede.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/MapaHospedagem.h"
#include "relatorios/periodo/TfmRelAPagarq.h"
#include "relatorios/periodo/TfmRelAReceberq.h"
#include "relatorios/periodo/TfmRelAnormalq.h"
#include "relatorios/periodo/TfmRelConsDescrq.h"
#include "relatorios/periodo/TfmRelDespesasq.h"
#include "relatorios/periodo/TfmRelFormaPgtoq.h"
#include "relatorios/periodo/TfmRelPeriodo.h"
#include "relatorios/periodo/TfmRelResumoHospq.h"
#include "relatorios/periodo/TfmRelTotalRecibosq.h"
#include "Sql.h"

#include <QComboBox>
#include <QLineEdit>

namespace RelatoriosPeriodo {
namespace {

// The one data set of dmzDados that every report in this namespace opens, so opening a report
// replaces the rows of the previous one.
DataSet &qySQL() { return *dmzDados->qySQL; }

// Previews a layout over qySQL with the period caption.
void mostra(LayoutLista &layout, const PeriodoRelatorio &periodo, TfmRelPeriodo &dialogo)
{
    // A layout whose qrPeriodo is null is previewed without a period caption.
    if (layout.qrPeriodo)
        layout.qrPeriodo->setText(periodo.legenda());
    // The shared line counter starts from zero before each preview.
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(&dialogo);
}

// " order by " + the column of the order chosen among room, receipt and guest.
QString ordemEstada(const TfmRelPeriodo &dialogo, const QString &hospede)
{
    const QString colunas[] = {QStringLiteral("q.nome"), QStringLiteral("h.recibonumero"), hospede};
    // The dialog's order index is clamped. Any value below 0 orders by room, and any value above 2
    // orders by the guest column passed in.
    return QStringLiteral(" order by ") + colunas[std::clamp(dialogo.ordem(), 0, 2)];
}

} // namespace

void Despesas(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Entrada no relatório de despesas"));
    // By the date's index: over a year the server would rather read every expense ever written.
    SqlQuery soma(dmzDados->database(), QStringLiteral("Select SUM(VALOR) as valor from despesa force index (ix_despesa_data_pago)"
                                                       " where data >= :pini and data < :pfim"));
    // The sum binds its own values with the same day-after end as parametros(), so the total
    // covers exactly the rows the listing below reads.
    soma.bind(QStringLiteral("pini"), periodo.ini).bind(QStringLiteral("pfim"), periodo.fim.addDays(1));
    if (!soma.execOrReport())
        return;
    // An aggregate without group by yields a single row, and next() moves onto it. With no expense
    // in the period the SUM is null and is handed to Money::fromVariant as it is. This report has
    // no empty check, so an empty period is still previewed.
    soma.next();
    if (!AbreConsulta(qySQL(),
                      {QStringLiteral("Select * from despesa force index (ix_despesa_data_pago) where data >= :pini and data < :pfim"),
                       QStringLiteral(" order by data, iddespesa")},
                      periodo.parametros()))
        return;
    TfmRelDespesasq layout;
    layout.qrTotal->setText(EstiloRelatorio::dinheiro(Money::fromVariant(soma.value(0))));
    mostra(layout, periodo, dialogo);
}

void Anormalidades(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Entrada no relatório de anormalidades"));
    const QString ordens[] = {QStringLiteral(" order by a.idanormal"), QStringLiteral(" order by a.login, a.idanormal"),
                              QStringLiteral(" order by a.descricao, a.idanormal")};
    QStringList sql{QStringLiteral("Select a.* from anormal a"),
                    QStringLiteral(" where a.datahora >= :pini and a.datahora < :pfim")};
    QVariantMap parametros = periodo.parametros();
    if (dialogo.filtro() != QLatin1String("TODOS")) {
        sql << QStringLiteral(" and a.login = :plogin");
        parametros.insert(QStringLiteral("plogin"), dialogo.filtro());
    }
    sql << ordens[std::clamp(dialogo.ordem(), 0, 2)];
    if (!AbreConsulta(qySQL(), sql, parametros))
        return;
    TfmRelAnormalq layout;
    mostra(layout, periodo, dialogo);
}

void ContasAReceber(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Entrada no relatório de contas a receber"));
    // An open receivable's "Valor" is what is still to receive, as "Contas a receber" shows it.
    QStringList sql{QStringLiteral("select receber.idreceber, receber.data, receber.recibonumero, receber.numcheque,"
                                   " receber.agencia, receber.conta, receber.pago, receber.formapagamento, receber.login,"
                                   " %1 as valor, hospede.idhospede, hospede.nome, banco.descricao as banco")
                        .arg(OperacoesHospede::sqlValorAReceber(QStringLiteral("receber"))),
                    QStringLiteral(" from receber inner join hospede on hospede.idhospede = receber.idhospede"),
                    QStringLiteral(" left join banco on banco.idbanco = receber.idbanco"),
                    QStringLiteral(" where receber.data >= :pini and receber.data < :pfim")};
    QVariantMap parametros = periodo.parametros();
    const QString filtro = dialogo.filtro();
    // The filter's first letter decides. A filter starting with E lists the unpaid accounts (pago
    // = 'N'), and one starting with R lists the paid ones ('S'). Any other filter adds no
    // condition.
    if (filtro.startsWith(u'E') || filtro.startsWith(u'R')) {
        sql << QStringLiteral(" and receber.pago = :ppago");
        parametros.insert(QStringLiteral("ppago"), filtro.startsWith(u'E') ? QStringLiteral("N") : QStringLiteral("S"));
    }
    sql << QStringLiteral(" order by receber.data, receber.idreceber");
    // AvisaSeVazio runs only when the statement opened. A refused statement returns without the
    // empty warning, since the data set has already shown the error.
    if (!AbreConsulta(qySQL(), sql, parametros) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há contas a receber neste período!")))
        return;
    TfmRelAReceberq layout;
    mostra(layout, periodo, dialogo);
}

void ContasAPagar(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Entrada no relatório de contas a pagar"));
    if (!AbreConsulta(qySQL(),
                      {QStringLiteral("select * from despesa"),
                       QStringLiteral(" where data >= :pini and data < :pfim and pagamentorealizado = 'N'"),
                       QStringLiteral(" order by data, descricao")},
                      periodo.parametros()) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há contas a pagar neste período!")))
        return;
    TfmRelAPagarq layout;
    mostra(layout, periodo, dialogo);
}

void MapaHospedagem(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    // With no class chosen nothing is drawn. Only the period's first day is used, because the map
    // covers 30 days from it.
    if (dialogo.cbFiltro->currentText().isEmpty())
        return;
    MontaMapa(periodo.ini, periodo.textoIni, dialogo.cbFiltro->currentText(), &dialogo);
}

void HospedagensQuitadas(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    // Lists closed stays (status 'I') whose departure falls in the period and that the quitação
    // view marks with quitada = 'S'. Ties in the chosen order are broken by the stay counter.
    if (!AbreConsulta(qySQL(),
                      {QStringLiteral("select h.cnthospedagem, h.recibonumero, h.entrada, h.saida, h.diarias, h.vldiaria,"
                                      " h.datapagamento, h.total, q.nome as quarto, s.nome from hospedagem h"),
                       // The month's stays first, by their departure: left to itself the server reads
                       // each room's whole past and filters it by date.
                       QStringLiteral(" straight_join quarto q on q.idquarto = h.idquarto"),
                       QStringLiteral(" straight_join hospede s on s.idhospede = h.idhospede"),
                       JuncaoQuitacao(QStringLiteral("h")),
                       QStringLiteral(" where h.status = 'I' and h.saida >= :pini and h.saida < :pfim"),
                       QStringLiteral(" and quit.quitada = 'S'"),
                       ordemEstada(dialogo, QStringLiteral("s.nome")) + QStringLiteral(", h.cnthospedagem")},
                      periodo.parametros()) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há hospedagens quitadas neste período!"), dialogo.edIni))
        return;
    TfmRelConsDescrq layout;
    // The first column's title is the configured room description, in upper case.
    layout.titulosColunas.first()->setText(dmzDados->DescricaoQuarto.toUpper());
    layout.lbTitulo->setText(QStringLiteral("Hospedagens Quitadas"));
    layout.lbTitulo->setColour(EstiloRelatorio::azul());
    // The preview window takes the same title as the caption set just above.
    layout.QuickRep1.setTitle(layout.lbTitulo->text());
    mostra(layout, periodo, dialogo);
}

void RecibosQuitados(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    if (!AbreConsulta(qySQL(),
                      {QStringLiteral("select o.nome as hospede, h.datapagamento, f.descricao, q.nome,"),
                       QStringLiteral(" h.recibonumero, h.vldesconto as desconto, h.diarias, h.vldiaria, h.total"),
                       QStringLiteral(" from hospedagem h"),
                       QStringLiteral(" inner join hospede o on o.idhospede = h.idhospede"),
                       // From the stays paid in the period (their date's index): left to itself the server
                       // walks the rooms in the report's order and every stay of each, the whole past.
                       QStringLiteral(" straight_join quarto q on q.idquarto = h.idquarto"),
                       QStringLiteral(" inner join formapagamento f on f.idformapag = h.idformapag"),
                       // Every closed stay paid in the period, whatever it still owes.
                       QStringLiteral(" where h.status = 'I'"),
                       QStringLiteral(" and h.datapagamento >= :pini and h.datapagamento < :pfim"),
                       ordemEstada(dialogo, QStringLiteral("hospede")) + QStringLiteral(", h.cnthospedagem")},
                      periodo.parametros()) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há recibos quitados nesse período!"), dialogo.edIni))
        return;
    // The entry is written only after rows were found; Despesas writes its entry before reading
    // anything.
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Relatório de recibos quitados"));
    TfmRelTotalRecibosq layout;
    mostra(layout, periodo, dialogo);
}

// Runs its three steps in order on the given connection: drop, create, then insert-select. A
// failing step stops the run and returns false, so the steps after it are not run.
bool PreencheTempRel(QSqlDatabase conexao, const PeriodoRelatorio &periodo, int ordem)
{
    const QString ordens[] = {QStringLiteral("q.nome"), QStringLiteral("h.recibonumero"), QStringLiteral("s.nome")};
    // Each consumption column is the stay's total of one consumo type, with null read as 0 and a
    // negative sum floored to 0. For example, postings summing to -5 show 0.
    const auto consumo = [](const char *tipo) {
        return QStringLiteral("greatest(coalesce((select sum(c.total) from consumo c where c.cnthospedagem = h.cnthospedagem"
                              " and c.tipo = '%1'), 0), 0)").arg(QLatin1String(tipo));
    };
    // ordem is auto_increment, so rows are numbered in insert order, which the select's order by
    // sets. Reading "order by ordem" therefore gives the chosen order. c10 is the stay's total
    // plus transfer rate times transfer days whenever transfer days are set. c17 to c26 carry the
    // same fixed captions on every row.
    const QStringList passos{
        QStringLiteral("drop temporary table if exists temprel"),
        QStringLiteral("create temporary table temprel (ordem int not null auto_increment primary key,"
                       " c1 varchar(60), c2 varchar(60), c3 varchar(60), c4 datetime, c5 datetime, c6 varchar(60),"
                       " c8 int, c9 decimal(15,2), c10 decimal(15,2), c11 decimal(15,2), c12 decimal(15,2),"
                       " c13 decimal(15,2), c14 decimal(15,2), c15 decimal(15,2), c16 decimal(15,2), c27 decimal(15,2),"
                       " c17 varchar(15), c18 varchar(15), c19 varchar(15), c20 varchar(15), c21 varchar(15),"
                       " c22 varchar(15), c23 varchar(15), c24 varchar(15), c25 varchar(15), c26 varchar(15))"),
        QStringLiteral("insert into temprel (c1, c2, c3, c4, c5, c6, c8, c9, c10, c11, c12, c13, c14, c15, c16, c27,"
                       " c17, c18, c19, c20, c21, c22, c23, c24, c25, c26)\n"
                       "select h.recibonumero, q.nome, s.nome, h.entrada, h.saida, f.descricao, h.diarias,"
                       " coalesce(h.diarias * h.vldiaria, 0),"
                       " case when h.diastransferencia is not null"
                       " then coalesce(h.total, 0) + coalesce(h.vltransferencia * h.diastransferencia, 0)"
                       " else h.total end,"
                       " greatest(coalesce(h.vldesconto, 0), 0),\n")
            + consumo("ESTOQUE") + QStringLiteral(", ") + consumo("GERAL") + QStringLiteral(", ")
            + consumo("FRIGOBAR") + QStringLiteral(", ") + consumo("RESTAURANTE") + QStringLiteral(", ")
            + consumo("TELEFONIA") + QStringLiteral(",\n")
            + QStringLiteral(" greatest(coalesce((select sum(a.valoradiantamento) from adiantamento a"
                             " where a.cnthospedagem = h.cnthospedagem), 0), 0),"
                             " 'DIÁRIAS', 'VALOR DIÁRIA', 'TOTAL', 'DESCONTO', 'CONSUMO', 'DESPESAS', 'FRIGOBAR',"
                             " 'RESTAURANTE', 'LIGAÇÃO', 'ADIANTAMENTO'\n"
                             // The period's closed stays by their departure, then their rows by key: left
                             // to itself the server starts from the rooms or the payment forms and reads
                             // each one's whole past.
                             "from hospedagem h force index (ix_hospedagem_status_saida)\n"
                             " straight_join hospede s on s.idhospede = h.idhospede\n"
                             " straight_join formapagamento f on f.idformapag = h.idformapag\n"
                             " straight_join quarto q on q.idquarto = h.idquarto\n"
                             "where h.status = 'I' and h.saida >= :pini and h.saida < :pfim\n"
                             "order by ")
            + ordens[std::clamp(ordem, 0, 2)] + QStringLiteral(", h.cnthospedagem"),
    };
    for (const QString &passo : passos) {
        SqlQuery q(conexao, passo);
        // Only the insert mentions :pini, so only that step gets the period bound; drop and create
        // take no values.
        if (passo.contains(QLatin1String(":pini")))
            q.bind(QStringLiteral("pini"), periodo.ini).bind(QStringLiteral("pfim"), periodo.fim.addDays(1));
        if (!q.execOrReport())
            return false;
    }
    return true;
}

void ResumoDescritivo(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    // The table is dropped and filled again before it is read, so rows from an earlier run on this
    // connection do not remain.
    if (!PreencheTempRel(dmzDados->database(), periodo, dialogo.ordem()))
        return;
    if (!AbreConsulta(qySQL(), {QStringLiteral("select * from temprel order by ordem")}, {}) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há hospedagens neste período!"), dialogo.edIni))
        return;
    TfmRelResumoHospq layout;
    const DataSet &linhas = qySQL();
    // Totals of c8 (days) and c9 (days times daily rate) over every row of temprel. For example,
    // stays of 3 and 2 days at 100 give 5 and 500.
    qint64 diarias = 0;
    Money valorDiarias;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        diarias += linhas.valueAt(i, linhas.fieldIndex(QStringLiteral("c8"))).toLongLong();
        valorDiarias += Money::fromVariant(linhas.valueAt(i, linhas.fieldIndex(QStringLiteral("c9"))));
    }
    layout.qrQtd->setText(QString::number(diarias));
    layout.qrVDiaria->setText(EstiloRelatorio::dinheiro(valorDiarias));
    mostra(layout, periodo, dialogo);
}

void FormaDePagamento(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo)
{
    // Lists closed stays paid in the period, with their payment form and guest.
    QStringList sql{QStringLiteral("select h.datapagamento, h.total, h.vlpago, h.recibonumero, o.nome, f.descricao"),
                    QStringLiteral(" from hospedagem h"),
                    QStringLiteral(" inner join hospede o on o.idhospede = h.idhospede"),
                    QStringLiteral(" inner join formapagamento f on f.idformapag = h.idformapag"),
                    QStringLiteral(" where h.status = 'I' and h.datapagamento >= :pini and h.datapagamento < :pfim")};
    QVariantMap parametros = periodo.parametros();
    if (dialogo.filtro() != QLatin1String("TODOS")) {
        sql << QStringLiteral(" and f.descricao = :pformapgto");
        parametros.insert(QStringLiteral("pformapgto"), dialogo.filtro());
    }
    // The guest condition applies when the name box has text. The id is read from edidHospede, and
    // toInt gives 0 for empty or non-numeric text.
    if (!dialogo.edHospede->text().isEmpty()) {
        sql << QStringLiteral(" and h.idhospede = :pidhospede");
        parametros.insert(QStringLiteral("pidhospede"), dialogo.edidHospede->text().toInt());
    }
    // Ordering by form first keeps each form's rows adjacent, followed by payment date and stay
    // counter.
    sql << QStringLiteral(" order by f.descricao, h.datapagamento, h.cnthospedagem");
    if (!AbreConsulta(qySQL(), sql, parametros) ||
        AvisaSeVazio(qySQL(), QStringLiteral("Não há recebimentos nesse período!"), dialogo.edIni))
        return;
    // The entry is written only once rows were found.
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Entrada no relatório - Forma de Pagamento"));
    TfmRelFormaPgtoq layout;
    mostra(layout, periodo, dialogo);
}

} // namespace RelatoriosPeriodo
