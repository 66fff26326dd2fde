#include "quartos/DiariaTabela.h"

#include "inicio/Rotinas.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

namespace Rotinas {

QString CodigoDiaSemana(const QDate &dia, bool feriado)
{
    return feriado ? QStringLiteral("8") : QString::number(dia.dayOfWeek() % 7 + 1);
}

std::optional<Money> DiariaTabela(int idPrecoSimples, const QDate &dia)
{
    const std::optional<bool> ehFeriado = VerificaFeriado(dia);
    if (!ehFeriado)
        return std::nullopt;
    const bool feriado = *ehFeriado;
    const QSqlDatabase db = dmzDados->database();
    if (dmzDados->PrecoDiversificado) {
        dmzDados->DiaSemana = CodigoDiaSemana(dia, feriado);
        SqlQuery q(db, QStringLiteral("Select diasemana, valor from precoclassif\n"
                                      "where ((idprecosimples = :preco) and (diasemana = :pdia))"));
        q.bind(QStringLiteral("preco"), QString::number(idPrecoSimples)).bind(QStringLiteral("pdia"), dmzDados->DiaSemana);
        if (!q.execOrReport())
            return std::nullopt;
        return q.next() ? Money::fromVariant(q.value(1)) : Money();
    }
    SqlQuery q(db, QStringLiteral("select preconormal, precotemporada from precosimples where idprecosimples = :preco"));
    q.bind(QStringLiteral("preco"), idPrecoSimples);
    if (!q.execOrReport())
        return std::nullopt;
    if (!q.next())
        return Money();
    return Money::fromVariant(q.value(feriado ? 1 : 0));
}

} // namespace Rotinas
