#pragma once

#include "LostCommit.h"

#include <QObject>
#include <QPointer>

#include <functional>

// What the programs do with an operation a lost reply left undecided (LostCommit) until somebody
// has had its answer: nothing else is written on its connection, and the answer is told.
namespace LostCommit {

// What is being done on the program's connections now: by a person in a window, or by the program
// on its own (InBackground).
struct Doing {
    QPointer<QObject> window;
    bool owned = false;  // made in a window (which may be gone since)
    bool made = false;   // inside a MadeIn
    QString description;
    bool background = false;
};

// While it lives, what runs is an operation a person does in `window` (its lasting window: the
// tab or form that stays, not a dialog asked for one value), named by `description`, worded as a
// feminine phrase that opens a sentence ("A sangria de R$ 23,45"). An operation of it left
// undecided keeps both: its answer is told in that window, naming it, when the person does
// something there next (doing it again included), and at once when the window is gone.
class MadeIn {
public:
    explicit MadeIn(QObject *window, const QString &description = {});
    ~MadeIn();
    MadeIn(const MadeIn &) = delete;
    MadeIn &operator=(const MadeIn &) = delete;
    // Names the operation under way better once it knows more (its number).
    static void describe(const QString &description);
    // Whether what runs now is already named by a window.
    static bool isActive();

private:
    Doing m_before;
};

// While it lives, what runs was started by the program, not by a person (reservations processed
// on a tab or at start, the call import, polls): an undecided operation's answer is left for its
// window, and while that answer is unknown its runs are refused without a word (waitsForUndecided).
class InBackground {
public:
    InBackground();
    ~InBackground();
    InBackground(const InBackground &) = delete;
    InBackground &operator=(const InBackground &) = delete;

private:
    Doing m_before;
};
bool waitsForUndecided(const DatabaseError &error);

// How an answer is told outside a window's own refusal (the programs show it in a box; window:
// where the operation was made, null when that is gone).
void setTeller(std::function<void(QObject *window, const QString &text)> teller);
// The words of the answer of an operation described as `description` (empty: "A operação anterior").
QString answerText(const QString &description, Outcome outcome);
QString writtenText(const QString &description);
QString undecidedText(const QString &description);

// A window that has just read its lists again tells the answers of its own undecided operations
// the server has given meanwhile (the lists show what it did), never another window's; true when
// it told one.
bool tellIfAnswered(const QSqlDatabase &db, const QObject *window);

// The connection's operation left undecided whose answer is not known yet; 0: none.
quint64 undecided(const QSqlDatabase &db);
// The operation `failure` left undecided (its COMMIT got no reply the server could be asked
// about); 0 when the failure says what became of it.
quint64 undecidedBy(const DatabaseError &failure, const QSqlDatabase &db);
// Before an operation writes (every outermost Transaction::run): the connection's undecided
// operations are settled first (of those, only the last can still be unknown). Still unknown: a refusal (or the server's unreachable words),
// nothing written. Known, in its own window (or one made in no window): written, a refusal naming
// it (isEarlierWritten), so the person checks before doing it again (their next attempt runs);
// not written, told when it is named, and the operation goes on. Known elsewhere (in another
// window, in the background): the operation goes on and the answer waits for its window, told at
// once when that is gone; each undecided operation keeps its own answer, however many there are.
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
