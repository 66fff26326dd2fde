#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <optional>

// A wake-up call that is due: the stay, its room and the time asked for.
struct ChamadaDespertador {
    int cntHospedagem = 0;
    int idQuarto = 0;
    QDateTime despertador;

    // The oldest call of an open stay due at the moment (up to the end of its minute), not
    // answered yet; calls more than a day late are not rung. nullopt when there is none or the
    // read failed (lida, when given, tells which).
    static std::optional<ChamadaDespertador> proxima(QSqlDatabase db, const QDateTime &agora, bool *lida = nullptr);
};
