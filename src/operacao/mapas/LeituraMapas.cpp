/*
 * Reads from the database the rows of the two room maps over a window of days, each row a room
 * with one code per day and, for the occupancy map, one hint per day. Rooms are read first and
 * indexed by key through a map of pointers into the row vector; then stays, reservations or room
 * states write their codes through MarcacaoMapas, which decides what each code is. Every query is
 * bound to the window's first and last day, so older periods are never read. A query that fails
 * leaves its part unmarked, and the rows are still returned.
 */
#include "mapas/LeituraMapas.h"

#include "mapas/MarcacaoMapas.h"
#include "Sql.h"

#include <algorithm>
#include <map>

namespace LeituraMapas {

namespace {
// Days are bound as year-month-day text, the form the reservation and holiday day columns are
// compared with.
QString dia(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
} // namespace

std::vector<LinhaMapa> LinhasMapaReserva(QSqlDatabase db, const QDate &inicio, int dias)
{
    // The last day of the window, inicio plus dias minus one: 7 days from a Monday end on the
    // Sunday.
    const QDate fim = inicio.addDays(dias - 1);
    std::vector<LinhaMapa> linhas;
    SqlQuery quartos(db, QStringLiteral("select idquarto, nome from quarto order by idquarto"));
    if (quartos.exec())
        while (quartos.next())
            linhas.push_back({quartos.value(0).toInt(), quartos.value(1).toString(), QStringList(dias, QString()), {}});
    // With no room the three reads below are skipped, and the reservation map's caller treats the
    // empty list as no room registered.
    if (linhas.empty())
        return linhas;
    // The pointers into linhas stay valid because nothing is added to the vector after this point.
    std::map<int, LinhaMapa *> porQuarto;
    for (LinhaMapa &l : linhas)
        porQuarto[l.idQuarto] = &l;

    // Open stays that touch the window, also those that began before it; one without an
    // expected departure holds its room to the end of the window.
    SqlQuery estadas(db, QStringLiteral("select idquarto, entrada, prevsaida from hospedagem\n"
                                        "where status = 'A' and entrada <= :pfim and (prevsaida >= :pini or prevsaida is null)"));
    // Stays are compared as date and time, from midnight of the first day to the last second of
    // the last, so a stay that begins at any hour of the window's last day still counts.
    estadas.bind(QStringLiteral("pini"), QDateTime(inicio, QTime(0, 0)))
        .bind(QStringLiteral("pfim"), QDateTime(fim, QTime(23, 59, 59)));
    if (estadas.exec())
        while (estadas.next())
            if (auto it = porQuarto.find(estadas.value(0).toInt()); it != porQuarto.end()) {
                // A null expected departure is passed as fim, so the room is marked occupied to
                // the window's end.
                const QVariant saida = estadas.value(2);
                MarcacaoMapas::MarcaEstada(it->second->codigos, inicio, estadas.value(1).toDate(),
                                           saida.isNull() ? fim : saida.toDate());
            }

    // Live reservations that touch the window, through the index on the departure day: the
    // history before the window is never read.
    struct Reserva {
        int idReserva, idQuarto;
        QDate chegada, saida;
        QString tipo;
    };
    // All reservations are held in memory before any is marked, because each one looks at the
    // others of its room.
    std::vector<Reserva> reservas;
    SqlQuery leReservas(db, QStringLiteral("select idreserva, idquarto, dtchegada, dtsaida, tipo from reserva\n"
                                           "where dtcancela is null and dtsaida >= :pini and dtchegada <= :pfim\n"
                                           "order by idquarto, dtchegada, idreserva"));
    // Unlike the stays above, reservations are bound as text days.
    leReservas.bind(QStringLiteral("pini"), dia(inicio)).bind(QStringLiteral("pfim"), dia(fim));
    if (leReservas.exec())
        while (leReservas.next())
            reservas.push_back({leReservas.value(0).toInt(), leReservas.value(1).toInt(), leReservas.value(2).toDate(),
                                leReservas.value(3).toDate(), leReservas.value(4).toString()});
    // Reservations are marked after the stays have written their days, in room, arrival and key
    // order, as the query sorts them.
    for (const Reserva &r : reservas) {
        auto it = porQuarto.find(r.idQuarto);
        if (it == porQuarto.end())
            continue;
        // Red when another reservation of the room leaves on this one's arrival day.
        const bool outraSai = std::any_of(reservas.begin(), reservas.end(), [&](const Reserva &o) {
            // A reservation is red only when some other reservation of the same room leaves on its
            // arrival day: if A leaves room 5 on the 10th and B arrives on the 10th, B gets
            // outraSai and A does not, unless a third leaves on A's arrival.
            return o.idReserva != r.idReserva && o.idQuarto == r.idQuarto && o.saida == r.chegada;
        });
        MarcacaoMapas::MarcaReserva(it->second->codigos, inicio, r.chegada, r.saida, r.tipo, outraSai);
    }

    return linhas;
}

MapaHospedagemLido LinhasMapaHospedagem(QSqlDatabase db, const QString &filtro, const QDateTime &agora, int n, bool aposFechamento)
{
    const QDate hoje = agora.date();
    // n counts the days after today, so each row holds n plus one columns, from hoje to fim
    // inclusive.
    const QDate fim = hoje.addDays(n);
    std::vector<LinhaMapa> linhas;
    const bool todos = filtro.isEmpty() || filtro == QLatin1String("TODOS");
    SqlQuery quartos(db, QStringLiteral("select p.descricao as classif, q.idquarto, q.nome from quarto q\n"
                                        "inner join precosimples p on p.idprecosimples = q.idprecosimples\n") +
                             (todos ? QString() : QStringLiteral("where p.descricao = :pdescricao\n")) + QStringLiteral("order by q.nome"));
    if (!todos)
        quartos.bind(QStringLiteral("pdescricao"), filtro);
    if (quartos.exec())
        while (quartos.next())
            linhas.push_back({quartos.value(1).toInt(),
                              (quartos.value(0).toString().left(3) + QStringLiteral(" - ") + quartos.value(2).toString()).left(20),
                              QStringList(n + 1, QString()), QStringList(n + 1, QString())});
    std::map<int, LinhaMapa *> porQuarto;
    for (LinhaMapa &l : linhas)
        porQuarto[l.idQuarto] = &l;

    // Sets a period's codes through MarcaPeriodoMapa and appends its hint to every day it covers;
    // periods of rooms not listed, such as rooms of other classes, are dropped.
    auto marca = [&](int idQuarto, const QString &tipo, const QDate &de, const QDate &ate, const QString &dica) {
        auto it = porQuarto.find(idQuarto);
        if (it == porQuarto.end())
            return;
        LinhaMapa &l = *it->second;
        MarcacaoMapas::MarcaPeriodoMapa(l.codigos, hoje, tipo, de, ate, aposFechamento);
        // The days are clipped to columns 0 to n: a period from two days before today to the third
        // day after writes hints on columns 0 to 3, and one that begins after fim writes none,
        // because the lower bound is then past the upper. Hints of two periods on one day are
        // joined by a blank line.
        for (qint64 i = std::max<qint64>(0, hoje.daysTo(de)); i <= std::min<qint64>(n, hoje.daysTo(ate)); ++i)
            l.dicas[int(i)] += (l.dicas[int(i)].isEmpty() ? QString() : QStringLiteral("\n\n")) + dica;
    };
    // The three labels are padded to one length so the values in a hint line up.
    const QString hospede = QStringLiteral("Hóspede          : ");
    const QString entrada = QStringLiteral("Entrada prevista : ");
    const QString saida = QStringLiteral("Saída prevista   : ");

    // Reservations first, in arrival order per room, then the rooms' states: the codes of a
    // day where two periods meet depend on that order. Only the window's periods are read,
    // through the index on the departure day.
    SqlQuery reservas(db, QStringLiteral("select r.idquarto, r.dtchegada, r.dtsaida, r.tipo, h.nome from reserva r\n"
                                         "left join hospede h on h.idhospede = r.idhospede\n"
                                         "where (r.tipo = 'R' or r.tipo = 'P') and r.dtcancela is null\n"
                                         "and r.dtsaida >= :pini and r.dtchegada <= :pfim\n"
                                         "order by r.idquarto, r.dtchegada, r.idreserva"));
    reservas.bind(QStringLiteral("pini"), dia(hoje)).bind(QStringLiteral("pfim"), dia(fim));
    if (reservas.exec())
        while (reservas.next()) {
            // A reservation's hint gives the guest and its arrival and departure days; a
            // reservation with no guest row gets an empty name through the left join.
            const QDate chegada = reservas.value(1).toDate(), partida = reservas.value(2).toDate();
            marca(reservas.value(0).toInt(), reservas.value(3).toString(), chegada, partida,
                  hospede + reservas.value(4).toString() + u'\n' + entrada + chegada.toString(QStringLiteral("dd/MM/yyyy")) + u'\n' +
                      saida + partida.toString(QStringLiteral("dd/MM/yyyy")));
        }

    // The guest of an occupied room is its open stay's, read by room and state: the server would
    // otherwise take the state index alone and read every open stay for each room (217 open
    // stays read 217 times at ten years).
    SqlQuery estados(db, QStringLiteral("select q.idquarto, q.situacao, q.dataini, q.datafim, s.nome from quarto q\n"
                                        "left join hospedagem h force index (ix_hospedagem_idquarto_status)\n"
                                        " on h.idquarto = q.idquarto and h.status = 'A' and q.situacao = 'O'\n"
                                        "left join hospede s on s.idhospede = h.idhospede\n"
                                        "where (q.situacao = 'O' or q.situacao = 'A') and q.dataini <= :pfim\n"
                                        "and (q.datafim >= :pini or q.datafim is null)"));
    // Room states are compared as date and time, like the stays of the reservation map.
    estados.bind(QStringLiteral("pini"), QDateTime(hoje, QTime(0, 0))).bind(QStringLiteral("pfim"), QDateTime(fim, QTime(23, 59, 59)));
    if (estados.exec())
        while (estados.next()) {
            const QString situacao = estados.value(1).toString();
            const QDateTime de = estados.value(2).toDateTime();
            const QVariant ate = estados.value(3);
            // Only an occupied room gets a guest line; the join brings the open stay's guest only
            // when situacao is 'O'.
            QString dica = situacao == QLatin1String("O") ? hospede + estados.value(4).toString() + u'\n' : QString();
            dica += entrada + de.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (!ate.isNull())
                dica += u'\n' + saida +
                        ate.toDateTime().toString(situacao == QLatin1String("O") ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            // A state with no end runs to fim.
            marca(estados.value(0).toInt(), situacao, de.date(), ate.isNull() ? fim : ate.toDate(), dica);
        }

    // The hint of a day opens with the room's key.
    for (LinhaMapa &l : linhas)
        for (QString &d : l.dicas)
            if (!d.isEmpty())
                d = QString::number(l.idQuarto) + u'\n' + d;

    // Only the holidays inside the window are read; they go back to the caller with the rows.
    QSet<QDate> feriados;
    SqlQuery leFeriados(db, QStringLiteral("select dia from feriado where dia between :pini and :pfim"));
    leFeriados.bind(QStringLiteral("pini"), dia(hoje)).bind(QStringLiteral("pfim"), dia(fim));
    if (leFeriados.exec())
        while (leFeriados.next())
            feriados.insert(leFeriados.value(0).toDate());

    return {std::move(linhas), feriados};
}

} // namespace LeituraMapas
