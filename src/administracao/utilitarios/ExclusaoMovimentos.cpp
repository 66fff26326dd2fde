#include "utilitarios/ExclusaoMovimentos.h"

#include "inicio/Rotinas.h"

#include <QDateTime>

namespace ExclusaoMovimentos {

namespace {

struct Passo {
    QString descricao;
    QString sql;  // :plimite is the bound, :phoje today
};

struct Regra {
    Tipo tipo;
    QString legenda;
    QString auditoria;  // after "Exclusão de movimento "
    QVector<Passo> passos;
};

// The rows of a closed stay's table (alias d) whose stay closed on or before the limit, reached
// from those stays through their dates: the server reads what goes, not the whole table.
QString daEstadiaEncerrada(const char *tabela)
{
    return QStringLiteral("delete d from hospedagem h straight_join %1 d on d.cnthospedagem = h.cnthospedagem"
                          " where h.status = 'I' and h.datahora <= :plimite")
        .arg(QLatin1String(tabela));
}

const QVector<Regra> &regras()
{
    static const QVector<Regra> lista = {
        {Tipo::Anormalidades, QStringLiteral("Anormalidades"), QStringLiteral("de anormalidades!"),
         {{QStringLiteral("registros de anormalidades"), QStringLiteral("delete from anormal where datahora <= :plimite")}}},
        {Tipo::Caixa, QStringLiteral("Caixa"), QStringLiteral("de caixa!"),
         {{QStringLiteral("lançamentos do caixa geral"), QStringLiteral("delete from caixageral where datahora <= :plimite")}}},
        {Tipo::Reservas, QStringLiteral("Reservas"), QStringLiteral("de registros de reservas!"),
         {{QStringLiteral("reservas"), QStringLiteral("delete from reserva where dtchegada <= :plimite "
                                                      "and (dtcancela is not null or dtchegada < :phoje)")}}},
        {Tipo::Chamadas, QStringLiteral("Chamadas"), QStringLiteral("de chamadas!"),
         {{QStringLiteral("chamadas"), QStringLiteral("delete from chamada where data <= :plimite")}}},
        {Tipo::Despesas, QStringLiteral("Despesas"), QStringLiteral("de despesas!"),
         {{QStringLiteral("despesas pagas"),
           QStringLiteral("delete from despesa where data <= :plimite and pagamentorealizado = 'S' "
                          "and not exists (select 1 from notafiscal n where n.iddespesa = despesa.iddespesa)")}}},
        {Tipo::ReservasCanceladas, QStringLiteral("Reservas Canceladas"), QStringLiteral("de reservas canceladas!"),
         {{QStringLiteral("reservas canceladas"), QStringLiteral("delete from reserva where dtcancela <= :plimite")}}},
        {Tipo::Ocorrencias, QStringLiteral("Problemas com hóspedes"), QStringLiteral("de problemas!"),
         {{QStringLiteral("problemas com hóspedes"), QStringLiteral("delete from ocorrencia where data <= :plimite")}}},
        {Tipo::Hospedagens, QStringLiteral("Hospedagens"), QString(),
         {{QStringLiteral("consumos"), daEstadiaEncerrada("consumo")},
          {QStringLiteral("adiantamentos"), daEstadiaEncerrada("adiantamento")},
          {QStringLiteral("acompanhantes"), daEstadiaEncerrada("acompanha")},
          {QStringLiteral("hospedagens encerradas"), QStringLiteral("delete from hospedagem where status = 'I' and datahora <= :plimite")}}},
    };
    return lista;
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

Resultado exclui(QSqlDatabase db, const QDate &limite, const QVector<Tipo> &escolhidos, const QDate &hoje)
{
    Resultado resultado;
    if (!limite.isValid() || limite > hoje) {
        resultado.recusa = QStringLiteral("A data limite não pode ser posterior a hoje.");
        return resultado;
    }
    resultado.erro = Transaction::run(db, [&]() -> DatabaseError {
        resultado.excluidos.clear();
        for (const Regra &regra : regras()) {
            if (!escolhidos.contains(regra.tipo))
                continue;
            for (const Passo &passo : regra.passos) {
                SqlQuery q(db, passo.sql);
                q.bind(QStringLiteral("plimite"), limiteDe(regra.tipo, limite, hoje));
                if (passo.sql.contains(QLatin1String(":phoje")))
                    q.bind(QStringLiteral("phoje"), hoje);
                if (!q.exec())
                    return q.error();
                resultado.excluidos.append({regra.tipo, passo.descricao, q.numRowsAffected()});
            }
            if (const DatabaseError e = Rotinas::RegistraAnormalidadeEm(db, 15, regra.auditoria); e.isValid())
                return e;
        }
        return {};
    });
    if (resultado.erro.isValid())
        resultado.excluidos.clear();
    return resultado;
}

} // namespace ExclusaoMovimentos
