#include "utilitarios/ExclusaoMovimentos.h"

#include "inicio/Rotinas.h"

#include <QDateTime>

#include <algorithm>

namespace ExclusaoMovimentos {

namespace {

// A reason an old row stays: a condition on it (alias t) and what the result calls the rows it
// keeps.
struct Guarda {
    QString descricao;
    QString condicao;
};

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
    QString chave;                   // with guards, the key the rows go by (and their dependents')
    QVector<Guarda> guardas;         // reasons a row stays, the first that holds is the one told
    int linhasPorChave = 1;          // rows one of its rows stands for: its batches take that many fewer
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
           {QStringLiteral("consumo"), QStringLiteral("adiantamento"), QStringLiteral("acompanha")}, {},
           QStringLiteral("cnthospedagem"),
           // Money still to come in keeps the stay and its rows: the company's receivable (its
           // "Quitar" needs the stay), then any balance the guest still owes.
           {{QStringLiteral("hospedagens de convênio que a conveniada ainda não pagou"),
             QStringLiteral("exists (select 1 from receber r force index (ix_receber_recibo_cheque) "
                            "where r.recibonumero = t.recibonumero and r.idhospede = t.idhospede "
                            "and r.pago = 'N' and r.formapagamento = 'CONVENIO')")},
            {QStringLiteral("hospedagens não quitadas"),
             QStringLiteral("exists (select 1 from vw_quitacao_hospedagem q where q.cnthospedagem = t.cnthospedagem "
                            "and q.quitada = 'N')")}},
           // a stay, two or three postings and a companion, about
           4}}},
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

// A bound as the audit row tells it: the day alone when it has no time.
QString quando(const QVariant &v)
{
    const QDateTime momento = v.toDateTime();
    return momento.time() == QTime(0, 0) ? momento.toString(QStringLiteral("dd/MM/yyyy"))
                                         : momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// What one batch did: each dependent's rows deleted and then the step's own, the rows each
// guard kept, and the range of dates it covered.
struct Lote {
    QVector<int> excluidas;
    QVector<int> mantidas;
    QVariant desde;
    QVariant ate;

    bool vazio() const
    {
        return std::all_of(excluidas.cbegin(), excluidas.cend(), [](int n) { return n == 0; })
               && std::all_of(mantidas.cbegin(), mantidas.cend(), [](int n) { return n == 0; });
    }
};

// The batch's audit row, after "Exclusão de movimento ": the kind's text, each table's rows
// deleted ("descrição: N"), the rows kept and the dates covered.
QString auditoriaDoLote(const Regra &regra, const Passo &passo, const Lote &lote)
{
    QStringList partes;
    for (qsizetype i = 0; i < passo.dependentes.size(); ++i)
        partes << QStringLiteral("%1: %2").arg(descricaoDependente(passo.dependentes.at(i))).arg(lote.excluidas.at(i));
    partes << QStringLiteral("%1: %2").arg(passo.descricao).arg(lote.excluidas.last());
    for (qsizetype i = 0; i < passo.guardas.size(); ++i)
        if (lote.mantidas.at(i) > 0)
            partes << QStringLiteral("mantidas, %1: %2").arg(passo.guardas.at(i).descricao).arg(lote.mantidas.at(i));
    const QString periodo = lote.desde.isValid() ? QStringLiteral("de %1 a %2").arg(quando(lote.desde), quando(lote.ate))
                                                 : QStringLiteral("até %1").arg(quando(lote.ate));
    const QString tipo = regra.auditoria.isEmpty() ? QString() : regra.auditoria + u' ';
    return QStringLiteral("%1%2 (%3)").arg(tipo, partes.join(QStringLiteral("; ")), periodo);
}

// Deletes the batch's range by the date's index, its dependents' rows first.
DatabaseError excluiFaixa(QSqlDatabase db, const Passo &passo, const QString &tabela, const QDate &hoje, Lote *lote)
{
    const QString onde = condicao(passo, lote->desde.isValid());
    const int dependentes = int(passo.dependentes.size());
    for (int i = 0; i <= dependentes; ++i) {
        const QString sql =
            i < dependentes
                ? QStringLiteral("delete d from %1 straight_join %2 d on d.cnthospedagem = t.cnthospedagem where %3")
                      .arg(tabela, passo.dependentes.at(i), onde)
                : QStringLiteral("delete t from %1 where %2").arg(tabela, onde);
        SqlQuery q(db, sql);
        liga(q, sql, lote->desde, lote->ate, hoje);
        if (!q.exec())
            return q.error();
        lote->excluidas[i] = q.numRowsAffected();
    }
    return {};
}

// Reads the batch's rows locked, each with the first guard that keeps it, so that what was
// checked holds until the batch commits; the others go by their keys, their dependents' rows
// first.
DatabaseError excluiSemGuarda(QSqlDatabase db, const Passo &passo, const QString &tabela, const QDate &hoje, Lote *lote)
{
    QStringList casos;
    for (qsizetype i = 0; i < passo.guardas.size(); ++i)
        casos << QStringLiteral("when %1 then %2").arg(passo.guardas.at(i).condicao).arg(i + 1);
    const QString sql = QStringLiteral("select t.%1, case %2 else 0 end from %3 where %4 for update")
                            .arg(passo.chave, casos.join(u' '), tabela, condicao(passo, lote->desde.isValid()));
    SqlQuery linhas(db, sql);
    liga(linhas, sql, lote->desde, lote->ate, hoje);
    if (!linhas.exec())
        return linhas.error();
    QVariantList chaves;
    while (linhas.next()) {
        if (const int guarda = linhas.value(1).toInt(); guarda > 0)
            ++lote->mantidas[guarda - 1];
        else
            chaves << linhas.value(0);
    }
    if (chaves.isEmpty())
        return {};
    const QString lista = Sql::listPlaceholders(QStringLiteral("pchave"), int(chaves.size()));
    const int dependentes = int(passo.dependentes.size());
    for (int i = 0; i <= dependentes; ++i) {
        SqlQuery q(db, QStringLiteral("delete from %1 where %2 in (%3)")
                           .arg(i < dependentes ? passo.dependentes.at(i) : passo.tabela, passo.chave, lista));
        Sql::bindList(q, QStringLiteral("pchave"), chaves);
        if (!q.exec())
            return q.error();
        lote->excluidas[i] = q.numRowsAffected();
    }
    return {};
}

// Runs one step batch by batch, each batch one transaction with its audit row; linhas holds its
// dependents' counts and then its own, mantidos the rows each guard kept, both growing as each
// batch commits. registrou says whether a batch wrote an audit row.
DatabaseError excluiEmLotes(QSqlDatabase db, const Regra &regra, const Passo &passo, const QDateTime &limite, const QDate &hoje,
                            int lote, Excluidos *linhas, Excluidos *mantidos, const AoAvancar &aoAvancar, bool *registrou)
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
        Lote feito;
        feito.desde = desde;
        feito.ate = ultimo ? QVariant(limite) : fim.value(0);
        const DatabaseError erro = Transaction::run(db, [&]() -> DatabaseError {
            feito.excluidas.fill(0, dependentes + 1);
            feito.mantidas.fill(0, passo.guardas.size());
            const DatabaseError e = passo.guardas.isEmpty() ? excluiFaixa(db, passo, tabela, hoje, &feito)
                                                            : excluiSemGuarda(db, passo, tabela, hoje, &feito);
            if (e.isValid())
                return e;
            // What went is recorded by the transaction that deleted it: a purge stopped at any
            // point leaves every deleted row accounted for.
            if (feito.vazio())
                return {};
            return Rotinas::RegistraAnormalidadeEm(db, 15, auditoriaDoLote(regra, passo, feito));
        });
        if (erro.isValid())
            return erro;
        for (int i = 0; i <= dependentes; ++i)
            linhas[i].linhas += feito.excluidas.at(i);
        for (qsizetype i = 0; i < passo.guardas.size(); ++i)
            mantidos[i].linhas += feito.mantidas.at(i);
        *registrou = *registrou || !feito.vazio();
        if (aoAvancar)
            aoAvancar(linhas[dependentes]);
        if (ultimo)
            return {};
        desde = feito.ate;
    }
}

} // namespace

QString recusaLimite(const QDate &limite, const QDate &hoje)
{
    return !limite.isValid() || limite > hoje ? QStringLiteral("A data limite não pode ser posterior a hoje.") : QString();
}

Resultado exclui(QSqlDatabase db, const QString &login, const QDate &limite, const QVector<Tipo> &escolhidos,
                 const QDate &hoje, const AoAvancar &aoAvancar, int lote)
{
    Resultado resultado;
    resultado.recusa = recusaDireito(login);
    if (!resultado.recusa.isEmpty())
        return resultado;
    resultado.recusa = recusaLimite(limite, hoje);
    if (!resultado.recusa.isEmpty())
        return resultado;
    for (const Regra &regra : regras()) {
        if (!escolhidos.contains(regra.tipo))
            continue;
        bool registrou = false;
        for (const Passo &passo : regra.passos) {
            const qsizetype primeiro = resultado.excluidos.size();
            for (const QString &dependente : passo.dependentes)
                resultado.excluidos.append({regra.tipo, descricaoDependente(dependente), 0});
            resultado.excluidos.append({regra.tipo, passo.descricao, 0});
            const qsizetype primeiroMantido = resultado.mantidos.size();
            for (const Guarda &guarda : passo.guardas)
                resultado.mantidos.append({regra.tipo, guarda.descricao, 0});
            resultado.erro = excluiEmLotes(db, regra, passo, limiteDe(regra.tipo, limite, hoje), hoje, qMax(1, lote / passo.linhasPorChave),
                                           resultado.excluidos.data() + primeiro, resultado.mantidos.data() + primeiroMantido,
                                           aoAvancar, &registrou);
            if (resultado.erro.isValid())
                return resultado;
        }
        // A kind with nothing to purge still leaves its row.
        if (!registrou) {
            resultado.erro = Rotinas::RegistraAnormalidadeEm(db, 15, regra.auditoria);
            if (resultado.erro.isValid())
                return resultado;
        }
    }
    return resultado;
}

} // namespace ExclusaoMovimentos
