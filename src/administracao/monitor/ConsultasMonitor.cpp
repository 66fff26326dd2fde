/*
 * Reads the monitor's figures from the database: filter options, series per room, weekday and
 * hour, cash flow, best sellers and period statistics. Plain statements filter on a half-open
 * range built by limites. Stored-procedure reads pass the period as text, then read the temporary
 * table that the procedure filled on the same connection. Each read returns std::nullopt after
 * execOrReport has reported a failure, while an option list keeps at least its first entry, so
 * callers can tell a failed read from an empty result.
 */
#include "monitor/ConsultasMonitor.h"

#include "Sql.h"

#include <QLocale>
#include <QVariantMap>
#include <initializer_list>

namespace ConsultasMonitor {
namespace {

// :pini, the first day at midnight; :pfim, the midnight after the last day.
QVariantMap limites(const Periodo &p)
{
    // Half-open range: a one-day period (ini equal to fim) gives pini as that day and pfim as the
    // next day, so any time on the last day still matches < :pfim.
    return {{QStringLiteral("pini"), p.ini}, {QStringLiteral("pfim"), p.fim.addDays(1)}};
}

// Runs one statement with its values; false after the error box.
bool roda(SqlQuery &q, const QVariantMap &valores)
{
    // Binds each entry by name, then runs the statement and lets execOrReport report any error.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.execOrReport();
}

// The procedures fill a temporary table of this connection: the call, then the plain read.
std::optional<SqlQuery> chamaELe(QSqlDatabase db, const QString &chamada, const QVariantMap &valores, const QString &leitura)
{
    // The read must use the same db as the call, because the procedure's temporary table exists
    // only on that connection.
    SqlQuery call(db, chamada);
    if (!roda(call, valores))
        return std::nullopt;
    SqlQuery q(db, leitura);
    if (!q.execOrReport())
        return std::nullopt;
    // Returned before its first row, so the caller starts with next().
    return q;
}

// Procedures receive days as yyyy-MM-dd text. The two helpers below give the whole-day datetime
// text that the restaurant procedures take instead.
QString dia(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString inicioDoDia(const QDate &d) { return dia(d) + QStringLiteral(" 00:00:00"); }
// The last second of the day: a fim at 23:59:59 covers the whole last day.
QString fimDoDia(const QDate &d) { return dia(d) + QStringLiteral(" 23:59:59"); }

// One value of the first row of a statement over the period.
std::optional<QVariant> valor(QSqlDatabase db, const QString &sql, const QVariantMap &valores = {})
{
    SqlQuery q(db, sql);
    if (!roda(q, valores))
        return std::nullopt;
    // A missing row gives an invalid QVariant, which the converters turn into 0 or empty text;
    // only a failed statement gives nullopt.
    return q.next() ? q.value(0) : QVariant();
}

QVector<Opcao> lista(QSqlDatabase db, Opcao todos, const QString &sql)
{
    // The "all" option comes first and survives a failed query. For the other entries, column 1
    // becomes the text and column 0 the value.
    QVector<Opcao> opcoes{std::move(todos)};
    SqlQuery q(db, sql);
    if (!q.execOrReport())
        return opcoes;
    while (q.next())
        opcoes.append({q.value(1).toString(), q.value(0)});
    return opcoes;
}

QVector<Ponto> porHora(SqlQuery &q)
{
    QVector<Ponto> pontos;
    // Column 0 is the hour, shown as its number (14 gives the label 14); column 1 is the count.
    while (q.next())
        pontos.append({QString::number(q.value(0).toInt()), q.value(1).toDouble()});
    return pontos;
}

// Closed stays of the period: began on or after its first day, ended before its end.
const char *const estadiasFechadas =
    " where Hosp.status = 'I' and Hosp.entrada >= :pini and Hosp.entrada < :pfim and Hosp.saida < :pfim";

} // namespace

QVector<Opcao> ClassesDeQuarto(QSqlDatabase db)
{
    // Value 0 means every class, matching the :pclasse = 0 test in HospedagensPorQuarto.
    return lista(db, {QStringLiteral("TODOS"), 0},
                 QStringLiteral("select idprecosimples, descricao from precosimples order by idprecosimples"));
}

QVector<Opcao> Logins(QSqlDatabase db)
{
    // "TODOS" stays first whatever the logins are: the cash-flow tab opens on every login.
    QVector<Opcao> opcoes{{QStringLiteral("TODOS"), QString()}};
    SqlQuery q(db, QStringLiteral("select distinct login from permisso where login is not null and login <> '' order by login desc"));
    if (q.execOrReport())
        while (q.next())
            opcoes.append({q.value(0).toString(), q.value(0).toString()});
    return opcoes;
}

QVector<Opcao> GruposEstoque(QSqlDatabase db)
{
    return lista(db, {QStringLiteral("TODOS"), 0},
                 QStringLiteral("select idgrupoestoque, descricao from grupoestoque order by idgrupoestoque"));
}

QVector<Opcao> TiposPrato(QSqlDatabase db)
{
    return lista(db, {QStringLiteral("TODOS"), QString()},
                 QStringLiteral("select distinct tipo, tipo from prato where tipo is not null and tipo <> '' order by tipo"));
}

QVector<Opcao> Mesas(QSqlDatabase db)
{
    return lista(db, {QStringLiteral("TODAS"), 0}, QStringLiteral("select idmesa, nome from mesa order by idmesa"));
}

std::optional<QVector<Ponto>> HospedagensPorQuarto(QSqlDatabase db, const Periodo &p, int idPrecoSimples)
{
    // A stay counts when it began in the period and ended before pfim. Grouping by id and name
    // keeps two rooms with the same name as separate points, each labelled by its name (column 2)
    // with its count (column 0).
    SqlQuery q(db, QStringLiteral(
                       "select count(*) as Quantidade, hos.idquarto, qua.nome as Nome\n"
                       "from hospedagem hos inner join quarto qua on qua.idquarto = hos.idquarto\n"
                       "where hos.entrada >= :pini and hos.entrada < :pfim and hos.saida < :pfim\n"
                       "  and (:pclasse = 0 or qua.idprecosimples = :pclasse)\n"
                       "group by hos.idquarto, qua.nome order by qua.nome, hos.idquarto"));
    QVariantMap valores = limites(p);
    // 0 keeps every class; any other id keeps only rooms of that price class.
    valores.insert(QStringLiteral("pclasse"), idPrecoSimples);
    if (!roda(q, valores))
        return std::nullopt;
    QVector<Ponto> pontos;
    while (q.next())
        pontos.append({q.value(2).toString(), q.value(0).toDouble()});
    return pontos;
}

std::optional<QVector<Ponto>> HospedagensPorDiaDaSemana(QSqlDatabase db, const Periodo &p, int idPrecoSimples)
{
    // Indexed by dayofweek minus one, since MySQL's dayofweek runs from 1 for Sunday to 7 for
    // Saturday: code 3 yields TERÇA.
    static const char *const nomes[] = {"DOMINGO", "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};
    // Parameters go as text: the days as yyyy-MM-dd and the class id through QString::number.
    auto q = chamaELe(db, QStringLiteral("call HospDiasDaSemana(:pdataini, :pdatafim, :pidprecosimples)"),
                      {{QStringLiteral("pdataini"), dia(p.ini)},
                       {QStringLiteral("pdatafim"), dia(p.fim)},
                       {QStringLiteral("pidprecosimples"), QString::number(idPrecoSimples)}},
                      QStringLiteral("select dayofweek(dia) as CodSemana, sum(Hospedagens) as Hospedagens\n"
                                     "from HospDiasDaSemana group by dayofweek(dia) order by CodSemana"));
    if (!q)
        return std::nullopt;
    QVector<Ponto> pontos;
    while (q->next()) {
        const int codigo = q->value(0).toInt();
        // Codes outside 1–7, such as a null day read as 0, are skipped rather than indexing
        // outside the array.
        if (codigo >= 1 && codigo <= 7)
            pontos.append({QString::fromUtf8(nomes[codigo - 1]), q->value(1).toDouble()});
    }
    return pontos;
}

std::optional<QVector<EntradaSaida>> EntradasSaidas(QSqlDatabase db, const Periodo &p, int idPrecoSimples)
{
    auto q = chamaELe(db, QStringLiteral("call EntradasSaidas(:pdataini, :pdatafim, :pidprecosimples)"),
                      {{QStringLiteral("pdataini"), dia(p.ini)},
                       {QStringLiteral("pdatafim"), dia(p.fim)},
                       {QStringLiteral("pidprecosimples"), QString::number(idPrecoSimples)}},
                      QStringLiteral("select Hora, Entrada, Saida from entradasxsaidas order by Hora"));
    if (!q)
        return std::nullopt;
    QVector<EntradaSaida> horas;
    // Each row gives an hour with its arrivals and departures, in hour order.
    while (q->next())
        horas.append({q->value(0).toInt(), q->value(1).toInt(), q->value(2).toInt()});
    return horas;
}

std::optional<QVector<SaldoDia>> FluxoCaixa(QSqlDatabase db, const Periodo &p, const QString &login)
{
    auto q = chamaELe(db, QStringLiteral("call Fluxocaixa(:pdataini, :pdatafim, :plogin)"),
                      {{QStringLiteral("pdataini"), dia(p.ini)},
                       {QStringLiteral("pdatafim"), dia(p.fim)},
                       {QStringLiteral("plogin"), login}},
                      QStringLiteral("select Data, Mov, Ant, Atua from fluxocaixa order by Data"));
    if (!q)
        return std::nullopt;
    QVector<SaldoDia> dias;
    while (q->next())
        dias.append({q->value(0).toDate(), Money::fromVariant(q->value(1)), Money::fromVariant(q->value(2)),
                     Money::fromVariant(q->value(3))});
    return dias;
}

namespace {

// The best sellers of a catalogue (products or dishes): the restaurant's lines of orders or
// table occupations opened in the period (each line once) plus the front desk's postings.
std::optional<QVector<Ponto>> maisVendidos(QSqlDatabase db, const Periodo &p, const QString &catalogo, const QString &chave,
                                           const QString &filtro, const QVariant &valorFiltro, int limite)
{
    // %1 is the catalogue table and %2 its key column, used in consumorefeicao, consumo and the
    // catalogue; %3 is the filter on cat. UNION drops duplicate rows, and each row carries
    // IdConsumoRefeicao, so a line reached through both a meal and a table opening counts once
    // while two equal lines still count twice. The left joins keep unsold items, with quantity 0.
    const QString sql = QStringLiteral(
        "select cat.descricao as Nome, coalesce(r.q, 0) + coalesce(c.q, 0) as Quantidade\n"
        "from %1 cat\n"
        "left join (select l.id, sum(l.Quantidade) as q from (\n"
        "    select cr.IdConsumoRefeicao, cr.%2 as id, cr.Quantidade\n"
        "    from refeicao refe join consumorefeicao cr on cr.IdRefeicao = refe.IdRefeicao\n"
        "    where refe.Data >= :pini and refe.Data < :pfim and cr.%2 is not null\n"
        "    union\n"
        "    select cr.IdConsumoRefeicao, cr.%2 as id, cr.Quantidade\n"
        "    from regmesa rege join consumorefeicao cr on cr.IdRegMesa = rege.IdRegMesa\n"
        "    where rege.DataHora >= :pini and rege.DataHora < :pfim and cr.%2 is not null) l\n"
        "  group by l.id) r on r.id = cat.%2\n"
        "left join (select %2 as id, sum(quantidade) as q from consumo\n"
        "  where data >= :pini and data < :pfim and %2 is not null group by %2) c on c.id = cat.%2\n"
        "where %3\n"
        "order by Quantidade desc, Nome limit :plimite")
                            .arg(catalogo, chave, filtro);
    SqlQuery q(db, sql);
    QVariantMap valores = limites(p);
    valores.insert(QStringLiteral("pfiltro"), valorFiltro);
    // The limit is clamped to 1–100: 0 becomes 1 and 500 becomes 100.
    valores.insert(QStringLiteral("plimite"), qBound(1, limite, 100));
    if (!roda(q, valores))
        return std::nullopt;
    QVector<Ponto> pontos;
    while (q.next())
        pontos.append({q.value(0).toString(), q.value(1).toDouble()});
    return pontos;
}

} // namespace

std::optional<QVector<Ponto>> VendaProdutos(QSqlDatabase db, const Periodo &p, int idGrupoEstoque, int limite)
{
    // Group 0 keeps every stock group.
    return maisVendidos(db, p, QStringLiteral("estoque"), QStringLiteral("idestoque"),
                        QStringLiteral("(:pfiltro = 0 or cat.idgrupoestoque = :pfiltro)"), idGrupoEstoque, limite);
}

std::optional<QVector<Ponto>> VendaPratos(QSqlDatabase db, const Periodo &p, const QString &tipo, int limite)
{
    return maisVendidos(db, p, QStringLiteral("prato"), QStringLiteral("idprato"),
                        QStringLiteral("(:pfiltro = '' or cat.tipo = :pfiltro)"),
                        tipo.isNull() ? QStringLiteral("") : tipo, limite);
}

std::optional<QVector<Ponto>> AberturaMesas(QSqlDatabase db, const Periodo &p, int idMesa)
{
    // The period goes as datetime text for whole days: the first day at 00:00:00 and the last day
    // at 23:59:59.
    auto q = chamaELe(db, QStringLiteral("call AberturaMesas(:pdataini, :pdatafim, :pidmesa)"),
                      {{QStringLiteral("pdataini"), inicioDoDia(p.ini)},
                       {QStringLiteral("pdatafim"), fimDoDia(p.fim)},
                       {QStringLiteral("pidmesa"), QString::number(idMesa)}},
                      QStringLiteral("select Hora, Quantidade from AberturaMesas order by Hora"));
    if (!q)
        return std::nullopt;
    return porHora(*q);
}

std::optional<QVector<Ponto>> AberturaPedidos(QSqlDatabase db, const Periodo &p)
{
    auto q = chamaELe(db, QStringLiteral("call AberturaPedidos(:pdataini, :pdatafim)"),
                      {{QStringLiteral("pdataini"), inicioDoDia(p.ini)}, {QStringLiteral("pdatafim"), fimDoDia(p.fim)}},
                      QStringLiteral("select Hora, Quantidade from AberturaPedidos order by Hora"));
    if (!q)
        return std::nullopt;
    return porHora(*q);
}

namespace {

// Reads each statement's first value into its target; false at the first refusal.
template <typename Alvo>
bool leTodos(QSqlDatabase db, const QVariantMap &valores, std::initializer_list<std::pair<const char *, Alvo *>> itens,
             Alvo (*converte)(const QVariant &))
{
    // Statements run in list order. At the first failure the function stops, leaving earlier
    // targets filled and later ones untouched.
    for (const auto &[sql, alvo] : itens) {
        const auto v = valor(db, QString::fromUtf8(sql), valores);
        if (!v)
            return false;
        *alvo = converte(*v);
    }
    return true;
}

// toLongLong of an invalid or NULL value gives 0, so an empty result counts as zero.
qint64 inteiro(const QVariant &v) { return v.toLongLong(); }
Money dinheiro(const QVariant &v) { return Money::fromVariant(v); }
QString quantidade(const QVariant &v) { return TextoQuantidade(v); }

} // namespace

std::optional<EstatisticasHospedagem> LeEstatisticasHospedagem(QSqlDatabase db, const Periodo &p)
{
    EstatisticasHospedagem e;
    const QVariantMap valores = limites(p);
    const QByteArray fechadas(estadiasFechadas);
    // greatest(..., 1) makes a stay that ends on the day it began count as one day; a three-night
    // stay counts 3.
    const QByteArray dias = "select coalesce(sum(greatest(datediff(Hosp.saida, Hosp.entrada), 1)), 0) from hospedagem Hosp" + fechadas;
    const QByteArray acompanhantes = "select coalesce(sum(coalesce(Hosp.acompanhantes, 0)), 0) from hospedagem Hosp" + fechadas;
    // The first three counts ignore the period; the rest use pini and pfim from limites.
    if (!leTodos<qint64>(db, valores,
                         {{"select count(*) from quarto", &e.quartos},
                          {"select count(*) from pontodevenda", &e.pontosDeVenda},
                          {"select count(*) from hospede", &e.hospedes},
                          {"select count(*) from hospedagem where datahora >= :pini and datahora < :pfim", &e.hospedagens},
                          {"select count(*) from consumo where data >= :pini and data < :pfim", &e.consumos},
                          {"select count(*) from sangrias where data >= :pini and data < :pfim", &e.sangrias},
                          {"select count(*) from reserva where dtreserva >= :pini and dtreserva < :pfim", &e.reservas},
                          {"select count(*) from reserva where dtreserva >= :pini and dtreserva < :pfim and dtcancela is not null",
                           &e.reservasCanceladas},
                          {dias.constData(), &e.diasHospedados},
                          {acompanhantes.constData(), &e.acompanhantes}},
                         inteiro))
        return std::nullopt;
    // A stay's total: lodging with its surcharge, plus its consumption, less its discount, plus
    // the general surcharge on lodging and consumption; every amount rounded to the centavo.
    const QByteArray media =
        "select round(coalesce(sum(total) / count(*), 0), 2) from (\n"
        "  select hospedagem + consumos - descontos + round((hospedagem + consumos) / 100 * taxageral, 2) as total from (\n"
        "    select round(coalesce(Hosp.total, 0), 2) + round(coalesce(Hosp.total, 0) / 100 * coalesce(Hosp.taxahospedagem, 0), 2)"
        " as hospedagem,\n"
        "      coalesce(Hosp.taxageral, 0) as taxageral, round(coalesce(Hosp.vldesconto, 0), 2) as descontos,\n"
        "      (select coalesce(sum(round(coalesce(Cons.total, 0), 2)), 0) from consumo Cons"
        " where Cons.cnthospedagem = Hosp.cnthospedagem) as consumos\n"
        "    from hospedagem Hosp" + fechadas + ") estadias) totais";
    // Joined with consumo, so each closed stay adds the rounded total of each of its postings, and
    // stays without postings add nothing.
    const QByteArray consumo = "select coalesce(sum(round(coalesce(Cons.total, 0), 2)), 0) from hospedagem Hosp"
                               " join consumo Cons on Cons.cnthospedagem = Hosp.cnthospedagem" + fechadas;
    const QByteArray adiantamentos = "select coalesce(sum(round(coalesce(Adia.valoradiantamento, 0), 2)), 0) from hospedagem Hosp"
                                     " join adiantamento Adia on Adia.cnthospedagem = Hosp.cnthospedagem" + fechadas;
    const QByteArray descontos = "select coalesce(sum(round(coalesce(Hosp.vldesconto, 0), 2)), 0) from hospedagem Hosp" + fechadas;
    // A worked stay total for the average: 200 with a 10% lodging surcharge is 220, plus
    // consumption 50, less discount 30, plus a 10% general surcharge on 270, which is 27, giving
    // 267. With no closed stays, sum over count is NULL and coalesce gives 0.
    if (!leTodos<Money>(db, valores,
                        {{media.constData(), &e.valorMedio},
                         {consumo.constData(), &e.consumo},
                         {adiantamentos.constData(), &e.adiantamentos},
                         {descontos.constData(), &e.descontos},
                         {"select coalesce(sum(round(coalesce(valor, 0), 2)), 0) from sangrias where data >= :pini and data < :pfim",
                          &e.valorSangrias},
                         {"select round(coalesce(sum(valor), 0), 2) from despesa where datagravacao >= :pini and datagravacao < :pfim",
                          &e.despesas}},
                        dinheiro))
        return std::nullopt;
    return e;
}

std::optional<EstatisticasRestaurante> LeEstatisticasRestaurante(QSqlDatabase db, const Periodo &p)
{
    EstatisticasRestaurante e;
    const QVariantMap valores = limites(p);
    // The catalogue and people counts ignore the period; only the refeicao rows with Tipo 'P' and
    // the table openings are limited to it.
    if (!leTodos<qint64>(db, valores,
                         {{"select count(*) from prato", &e.pratos},
                          {"select count(*) from estoque", &e.produtos},
                          {"select count(*) from mesa", &e.mesas},
                          {"select count(*) from clientepedidos", &e.clientes},
                          {"select count(*) from garcon", &e.garcons},
                          {"select count(*) from prestadores", &e.prestadores},
                          {"select count(*) from refeicao where Tipo = 'P' and Data >= :pini and Data < :pfim", &e.pedidos},
                          {"select count(*) from regmesa where DataHora >= :pini and DataHora < :pfim", &e.aberturasMesas}},
                         inteiro))
        return std::nullopt;
    // Each average divides a sum by the row count; with no rows the division is NULL and coalesce
    // yields 0.
    if (!leTodos<Money>(
            db, valores,
            {{"select round(coalesce(sum(VFinal), 0), 2) from regmesa where DataHora >= :pini and DataHora < :pfim", &e.vendasMesas},
             {"select round(coalesce(sum(VFinal), 0), 2) from refeicao where Tipo = 'P' and Data >= :pini and Data < :pfim",
              &e.vendasPedidos},
             {"select round(coalesce(sum(VFinal) / count(*), 0), 2) from regmesa where DataHora >= :pini and DataHora < :pfim",
              &e.mediaMesa},
             {"select round(coalesce(sum(VFinal) / count(*), 0), 2) from refeicao where Tipo = 'P' and Data >= :pini and Data < :pfim",
              &e.mediaPedido},
             {"select round(coalesce(sum(TxEntrega), 0), 2) from refeicao where Tipo = 'P' and Data >= :pini and Data < :pfim",
              &e.taxaEntrega},
             {"select round(coalesce(sum(TxGarcon), 0), 2) from regmesa where DataHora >= :pini and DataHora < :pfim", &e.taxaGarcon},
             {"select round(coalesce((select sum(VDesconto) from regmesa where DataHora >= :pini and DataHora < :pfim), 0)"
              " + coalesce((select sum(PDesconto) from refeicao where Tipo = 'P' and Data >= :pini and Data < :pfim), 0), 2)",
              &e.descontos}},
            dinheiro))
        return std::nullopt;
    // Dish and product quantities are read as text through TextoQuantidade, so fractional sums
    // keep their decimals, written with a comma.
    if (!leTodos<QString>(db, valores,
                          {{"select coalesce(sum(Quantidade), 0) from consumorefeicao"
                            " where DataHora >= :pini and DataHora < :pfim and IdPrato is not null and IdPrato <> 0",
                            &e.pratosVendidos},
                           {"select coalesce(sum(Quantidade), 0) from consumorefeicao"
                            " where DataHora >= :pini and DataHora < :pfim and IdEstoque is not null and IdEstoque <> 0",
                            &e.produtosVendidos}},
                          quantidade))
        return std::nullopt;
    return e;
}

// Trailing zeros are trimmed only after a decimal point: 12.500 gives 12,5, 3.000 gives 3, and 40
// stays 40. An empty or NULL value gives 0.
QString TextoQuantidade(const QVariant &valor)
{
    QString texto = valor.toString();
    if (texto.isEmpty())
        return QStringLiteral("0");
    if (texto.contains(u'.')) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u'.'))
            texto.chop(1);
    }
    return texto.replace(u'.', u',');
}

} // namespace ConsultasMonitor
