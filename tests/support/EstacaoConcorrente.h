#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

// Another workstation in the middle of its own transaction, on a thread of its own: it runs
// its statements (locks, changes) and keeps them uncommitted until the program's connection is
// seen waiting for one of its locks in the statement whose text matches `esperaPor` (a LIKE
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

// Whether connection `conexao` is, right now, waiting for a lock another session holds (a row's,
// or a table's) in a statement whose text matches `padrao` (a LIKE pattern; "%" for any): a state
// of the server, the point a test of two desks waits for instead of a time. Merely running the
// statement is not enough: its text also shows while it is being prepared, which waits for no
// lock. `administrador` is a connection of the server's administrator, the only account the
// server shows a transaction's lock wait to.
bool esperandoTrava(QSqlDatabase administrador, qlonglong conexao, const QString &padrao = QStringLiteral("%"));

