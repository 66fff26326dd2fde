#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

// Another workstation in the middle of its own transaction, on a thread of its own: it runs
// its statements (locks, changes) and keeps them uncommitted until the program's connection is
// running the statement that waits for one of its locks (its text matches `esperaPor`, a LIKE
// pattern such as "%from hospedagem%for update%"); then it runs `depois` and commits (when the
// program never runs that statement, it does so once the object is destroyed). The program's
// operation thus starts before the other desk's change and finishes after it, every time,
// with no sleeps: the interleaving two desks clicking together can produce.
class EstacaoConcorrente {
public:
    EstacaoConcorrente(const QStringList &comandos, const QString &esperaPor, const QStringList &depois = {});
    ~EstacaoConcorrente();  // commits if nothing waited, and joins
    bool ok() const { return m_ok; }

private:
    std::thread m_thread;
    std::atomic<bool> m_pronta{false};
    std::atomic<bool> m_fim{false};
    std::atomic<bool> m_ok{true};
};
