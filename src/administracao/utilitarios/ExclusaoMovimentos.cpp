#include "utilitarios/ExclusaoMovimentos.h"

#include "inicio/Rotinas.h"

#include <QDateTime>

namespace ExclusaoMovimentos {

namespace {

// One table's rows up to the bound, taken by its indexed date column in batches.
struct Passo {
    QString descricao;
    QString tabela;
    QString data;                    // the date column
    QString indice;                  // the index that begins with it: every statement goes through it
    QString filtro;                  // what else a row must be to go (alias t; :phoje is today)
    QStringList dependentes;         // tables whose rows of the stays purged go first
    // A left join to the rows that keep a row (the filter asks for none): they are looked up by
    // index for each row, where the server ran "not exists" as a read of that whole table.
    QString seNaoHouver;
};

struct Regra {
    Tipo tipo;
    QString legenda;
    QString auditoria;  // after "Exclusão de movimento "
    QVector<Passo> passos;
};

const QVector<Regra> &regras()
{
    static const QVector<Regra> lista = {
        {Tipo::Anormalidades, QStringLiteral("Anormalidades"), QStringLiteral("de anormalidades!"),
         {{QStringLiteral("registros de anormalidades"), QStringLiteral("anormal"), QStringLiteral("datahora"),
           QStringLiteral("ix_anormal_datahora"), {}, {}}}},
        {Tipo::Caixa, QStringLiteral("Caixa"), QStringLiteral("de caixa!"),
         {{QStringLiteral("lançamentos do caixa geral"), QStringLiteral("caixageral"), QStringLiteral("datahora"),
           QStringLiteral("ix_caixageral_datahora"), {}, {}}}},
        {Tipo::Reservas, QStringLiteral("Reservas"), QStringLiteral("de registros de reservas!"),
         {{QStringLiteral("reservas"), QStringLiteral("reserva"), QStringLiteral("dtchegada"),
           QStringLiteral("ix_reserva_dtchegada"), QStringLiteral("(t.dtcancela is not null or t.dtchegada < :phoje)"), {}}}},
        {Tipo::Chamadas, QStringLiteral("Chamadas"), QStringLiteral("de chamadas!"),
         {{QStringLiteral("chamadas"), QStringLiteral("chamada"), QStringLiteral("data"),
           QStringLiteral("ix_chamada_data"), {}, {}}}},
        {Tipo::Despesas, QStringLiteral("Despesas"), QStringLiteral("de despesas!"),
         {{QStringLiteral("despesas pagas"), QStringLiteral("despesa"), QStringLiteral("data"),
           QStringLiteral("ix_despesa_data_pago"), QStringLiteral("t.pagamentorealizado = 'S' and n.idnotafiscal is null"), {},
           QStringLiteral("left join notafiscal n on n.iddespesa = t.iddespesa")}}},
        {Tipo::ReservasCanceladas, QStringLiteral("Reservas Canceladas"), QStringLiteral("de reservas canceladas!"),
         {{QStringLiteral("reservas canceladas"), QStringLiteral("reserva"), QStringLiteral("dtcancela"),
           QStringLiteral("ix_reserva_dtcancela"), {}, {}}}},
        {Tipo::Ocorrencias, QStringLiteral("Problemas com hóspedes"), QStringLiteral("de problemas!"),
         {{QStringLiteral("problemas com hóspedes"), QStringLiteral("ocorrencia"), QStringLiteral("data"),
           QStringLiteral("ix_ocorrencia_data"), {}, {}}}},
        {Tipo::Hospedagens, QStringLiteral("Hospedagens"), QString(),
         {{QStringLiteral("hospedagens encerradas"), QStringLiteral("hospedagem"), QStringLiteral("datahora"),
           QStringLiteral("ix_hospedagem_datahora"), QStringLiteral("t.status = 'I'"),
           {QStringLiteral("consumo"), QStringLiteral("adiantamento"), QStringLiteral("acompanha")}}}},
    };
    return lista;
}

// What the result calls the rows of a stay's table.
QString descricaoDependente(const QString &tabela)
{
    if (tabela == QLatin1String("consumo"))
        return QStringLiteral("consumos");
    if (tabela == QLatin1String("adiantamento"))
        return QStringLiteral("adiantamentos");
    return QStringLiteral("acompanhantes");
}

// The bound of each kind: the audit log and the cash to 23:59:00 of the limit day (the audit
// log never within its kept days), the stays to 23:59:59, the rest by the day.
QDateTime limiteDe(Tipo tipo, const QDate &limite, const QDate &hoje)
{
    switch (tipo) {
    case Tipo::Anormalidades:
        return qMin(QDateTime(limite, QTime(23, 59)), QDateTime(hoje.addDays(-diasAuditoriaGuardados), QTime(0, 0)));
    case Tipo::Caixa: return QDateTime(limite, QTime(23, 59));
    case Tipo::Hospedagens: return QDateTime(limite, QTime(23, 59, 59));
    default: return QDateTime(limite, QTime(0, 0));
    }
}

} // namespace

const QVector<Tipo> &tipos()
{
    static const QVector<Tipo> lista = [] {
        QVector<Tipo> t;
        for (const Regra &r : regras())
            t << r.tipo;
        return t;
    }();
    return lista;
}

QString legenda(Tipo tipo)
{
    for (const Regra &r : regras())
        if (r.tipo == tipo)
            return r.legenda;
    return {};
}

QString recusaDireito(const QString &login)
{
    return Rotinas::LoginTemDireito(login, QStringLiteral("uexclusaomov"))
               ? QString()
               : QStringLiteral("Você não tem permissão para excluir movimentos. \rContate o gerente!");
}

namespace {

// The step's rows up to :pate (from :pdesde on, after the first batch), by the date's index.
QString condicao(const Passo &passo, bool comInicio)
{
    QString c = QStringLiteral("t.%1 <= :pate").arg(passo.data);
    if (comInicio)
        c += QStringLiteral(" and t.%1 >= :pdesde").arg(passo.data);
    if (!passo.filtro.isEmpty())
        c += QStringLiteral(" and ") + passo.filtro;
    return c;
}

void liga(SqlQuery &q, const QString &sql, const QVariant &desde, const QVariant &ate, const QDate &hoje)
{
    if (desde.isValid())
        q.bind(QStringLiteral("pdesde"), desde);
    q.bind(QStringLiteral("pate"), ate);
    if (sql.contains(QLatin1String(":phoje")))
        q.bind(QStringLiteral("phoje"), hoje);
}

// Runs one step batch by batch; linhas holds its dependents' counts and then its own, which grow
// as each batch commits.
DatabaseError excluiEmLotes(QSqlDatabase db, const Passo &passo, const QDateTime &limite, const QDate &hoje, int lote,
                            Excluidos *linhas, const AoAvancar &aoAvancar)
{
    const int dependentes = int(passo.dependentes.size());
    // A share of the table's rows is not a reason for the server to read all of it.
    QString tabela = QStringLiteral("%1 t force index (%2)").arg(passo.tabela, passo.indice);
    if (!passo.seNaoHouver.isEmpty())
        tabela += u' ' + passo.seNaoHouver;
    QVariant desde;
    for (;;) {
        // The batch ends at the date of its lote-th row; with fewer left it runs to the limit and
        // is the last. Rows sharing that date go in the same batch.
        const QString sqlFim = QStringLiteral("select t.%1 from %2 where %3 order by t.%1 limit 1 offset %4")
                                   .arg(passo.data, tabela, condicao(passo, desde.isValid()))
                                   .arg(lote - 1);
        SqlQuery fim(db, sqlFim);
        liga(fim, sqlFim, desde, limite, hoje);
        if (!fim.exec())
            return fim.error();
        const bool ultimo = !fim.next();
        const QVariant ate = ultimo ? QVariant(limite) : fim.value(0);
        const QString onde = condicao(passo, desde.isValid());
        QVector<int> doLote(dependentes + 1, 0);
        const DatabaseError erro = Transaction::run(db, [&]() -> DatabaseError {
            for (int i = 0; i < dependentes; ++i) {
                const QString sql = QStringLiteral("delete d from %1 straight_join %2 d on d.cnthospedagem = t.cnthospedagem where %3")
                                        .arg(tabela, passo.dependentes.at(i), onde);
                SqlQuery q(db, sql);
                liga(q, sql, desde, ate, hoje);
                if (!q.exec())
                    return q.error();
                doLote[i] = q.numRowsAffected();
            }
            const QString sql = QStringLiteral("delete t from %1 where %2").arg(tabela, onde);
            SqlQuery q(db, sql);
            liga(q, sql, desde, ate, hoje);
            if (!q.exec())
                return q.error();
            doLote[dependentes] = q.numRowsAffected();
            return {};
        });
        if (erro.isValid())
            return erro;
        for (int i = 0; i <= dependentes; ++i)
            linhas[i].linhas += doLote[i];
        if (aoAvancar)
            aoAvancar(linhas[dependentes]);
        if (ultimo)
            return {};
        desde = ate;
    }
}

} // namespace

Resultado exclui(QSqlDatabase db, const QString &login, const QDate &limite, const QVector<Tipo> &escolhidos,
                 const QDate &hoje, const AoAvancar &aoAvancar, int lote)
{
    Resultado resultado;
    resultado.recusa = recusaDireito(login);
    if (!resultado.recusa.isEmpty())
        return resultado;
    if (!limite.isValid() || limite > hoje) {
        resultado.recusa = QStringLiteral("A data limite não pode ser posterior a hoje.");
        return resultado;
    }
    for (const Regra &regra : regras()) {
        if (!escolhidos.contains(regra.tipo))
            continue;
        for (const Passo &passo : regra.passos) {
            const qsizetype primeiro = resultado.excluidos.size();
            for (const QString &dependente : passo.dependentes)
                resultado.excluidos.append({regra.tipo, descricaoDependente(dependente), 0});
            resultado.excluidos.append({regra.tipo, passo.descricao, 0});
            resultado.erro = excluiEmLotes(db, passo, limiteDe(regra.tipo, limite, hoje), hoje, qMax(1, lote),
                                           resultado.excluidos.data() + primeiro, aoAvancar);
            if (resultado.erro.isValid())
                return resultado;
        }
        resultado.erro = Rotinas::RegistraAnormalidadeEm(db, 15, regra.auditoria);
        if (resultado.erro.isValid())
            return resultado;
    }
    return resultado;
}

} // namespace ExclusaoMovimentos
