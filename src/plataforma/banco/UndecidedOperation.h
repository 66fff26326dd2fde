#pragma once

#include "LostCommit.h"

#include <functional>

// What the programs do with an operation a lost reply left undecided (LostCommit) until somebody
// has had its answer: nothing else is written on its connection, and the answer is told.
namespace LostCommit {

// The connection's operation left undecided whose answer nobody has had since; 0: none.
quint64 undecided(const QSqlDatabase &db);
// The operation `failure` left undecided (its COMMIT got no reply the server could be asked
// about); 0 when the failure says what became of it.
quint64 undecidedBy(const DatabaseError &failure, const QSqlDatabase &db);
// Before an operation writes (every outermost Transaction::run): the connection's undecided
// operation is asked about first. Not written: nothing to say, the operation goes on. Written: a
// refusal saying so (isEarlierWritten), so the person checks before doing it again; their next
// attempt runs. Still unknown: a refusal (or the server's unreachable words), nothing written.
DatabaseError settleEarlier(QSqlDatabase db);
bool isEarlierWritten(const DatabaseError &error);
QString earlierWrittenText();
QString earlierUndecidedText();
// A window with lists reads them again (readAgain) before the box of such a refusal, so that
// they show the earlier operation while the box says it was written.
void readAgainIfEarlierWritten(const DatabaseError &error, const std::function<void()> &readAgain);

// An operation of a window that a lost reply left undecided: when the person does it again, the
// window asks the server first and tells its own operation as done when it was (never as another
// workstation's).
class UndecidedOperation {
public:
    // After the operation: kept when its failure says it may have been written.
    void keep(const QSqlDatabase &db, const DatabaseError &failure);
    bool isKept() const { return m_operation != 0; }
    // Before doing it again: Written or NotWritten (and forgotten), or Unknown (kept), when
    // *error holds the words to tell (the server out of reach, or that it is not known yet).
    Outcome settle(QSqlDatabase db, DatabaseError *error);

private:
    quint64 m_operation = 0;
};

} // namespace LostCommit
