#include "servicos/ChamadaDespertador.h"

#include "Sql.h"

#include <QTime>

namespace {
constexpr qint64 atrasoMaximo = 24 * 3600;  // seconds
}

std::optional<ChamadaDespertador> ChamadaDespertador::proxima(QSqlDatabase db, const QDateTime &agora, bool *lida)
{
    // From a day back to the end of the current minute, through the index on despertador:
    // the calls left on closed stays of earlier days are never read.
    const QDateTime fimMinuto(agora.date(), QTime(agora.time().hour(), agora.time().minute(), 59));
    SqlQuery q(db, QStringLiteral("select cnthospedagem, idquarto, despertador from hospedagem\n"
                                  " where (despertador between :pdespertaini and :pdespertafim) and status = 'A'\n"
                                  " order by despertador, cnthospedagem limit 1"));
    q.bind(QStringLiteral("pdespertaini"), fimMinuto.addSecs(-atrasoMaximo));
    q.bind(QStringLiteral("pdespertafim"), fimMinuto);
    const bool executou = q.exec();
    if (lida)
        *lida = executou;
    if (!executou || !q.next())
        return std::nullopt;
    return ChamadaDespertador{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime()};
}
