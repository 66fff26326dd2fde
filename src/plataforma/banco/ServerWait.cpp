#include "ServerWait.h"

#include "ServerReach.h"
#include "SqlStatement.h"

#include <QHash>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <errmsg.h>
#include <mysql.h>
#include <poll.h>
#include <sys/socket.h>

namespace ServerWait {
namespace {
using Clock = std::chrono::steady_clock;

// What the watcher needs to ask the server about one connection of the program.
struct Where {
    std::string host;
    std::string user;
    std::string password;
    std::string database;
    std::string unixSocket;
    unsigned int port = 0;
    int socket = -1;
    unsigned long long serverId = 0;
};

struct Connection {
    Where where;
    quint64 waiting = 0;  // the wait under way; 0: none
    Clock::time_point askAt;
    quint64 ended = 0;  // the last wait the watcher ended
};

enum class Verdict {
    Working,  // the server is on it (or could not say): ask again later
    Finishing,  // the server has just finished it: its answer should be here in a moment
    Silent,  // nothing will answer
    Unreachable,  // nothing answered the question: the server is out of reach
};

// An error of the client library that means no server answered.
bool noAnswer(unsigned int code)
{
    return code == CR_CONN_HOST_ERROR || code == CR_CONNECTION_ERROR || code == CR_SERVER_LOST || code == CR_SERVER_GONE_ERROR
        || code == CR_UNKNOWN_HOST;
}

const char *orNull(const std::string &text) { return text.empty() ? nullptr : text.c_str(); }

// Waits until `until` for what the client library waits for on its connection (`status`, its
// MYSQL_WAIT_* bits); the bits of what came, 0 once the time is up.
int waitFor(MYSQL *mysql, int status, Clock::time_point until)
{
    pollfd socket{mysql_get_socket(mysql), 0, 0};
    if (status & MYSQL_WAIT_READ)
        socket.events |= POLLIN;
    if (status & MYSQL_WAIT_WRITE)
        socket.events |= POLLOUT;
    if (status & MYSQL_WAIT_EXCEPT)
        socket.events |= POLLPRI;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return 0;
        const int ready = ::poll(&socket, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return 0;
        // A connection closed or failed: the library finds out by what it was waiting for.
        if (socket.revents & (POLLHUP | POLLERR))
            return status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
        return (socket.revents & POLLIN ? MYSQL_WAIT_READ : 0) | (socket.revents & POLLOUT ? MYSQL_WAIT_WRITE : 0)
             | (socket.revents & POLLPRI ? MYSQL_WAIT_EXCEPT : 0);
    }
}

// Opens the question's connection within the bound; what to make of the wait when it could not.
// A server that sent its greeting is there, however long the rest of the log-in takes (a server
// busy with heavy work): still working. Nothing came, or the connection was refused: no server
// can be reached.
std::optional<Verdict> connect(MYSQL *mysql, const Where &where)
{
    mysql_options(mysql, MYSQL_OPT_NONBLOCK, nullptr);
    const Clock::time_point until = Clock::now() + std::chrono::seconds(askAfterSeconds);
    MYSQL *connected = nullptr;
    int status = mysql_real_connect_start(&connected, mysql, orNull(where.host), where.user.c_str(), where.password.c_str(),
                                          orNull(where.database), where.port, orNull(where.unixSocket), 0);
    bool greeted = false;
    while (status != 0) {
        const int came = waitFor(mysql, status, until);
        if (came == 0) {
            // Out of time: the library gives the connection up.
            while (status != 0)
                status = mysql_real_connect_cont(&connected, mysql, MYSQL_WAIT_TIMEOUT);
            return greeted ? Verdict::Working : Verdict::Unreachable;
        }
        greeted = greeted || (came & MYSQL_WAIT_READ) != 0;
        status = mysql_real_connect_cont(&connected, mysql, came);
    }
    if (connected)
        return std::nullopt;
    return noAnswer(mysql_errno(mysql)) ? Verdict::Unreachable : Verdict::Working;
}

// Asks the server, on a connection of its own bounded like the question, what the connection
// `where` is doing. Only the server's own word ends the wait once it let the question in: a
// question it is slow to answer is a server at work, not one gone silent.
Verdict ask(const Where &where)
{
    MYSQL *mysql = mysql_init(nullptr);
    if (!mysql)
        return Verdict::Working;
    const unsigned int bound = askAfterSeconds;
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &bound);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &bound);
    if (const std::optional<Verdict> unconnected = connect(mysql, where)) {
        mysql_close(mysql);
        return *unconnected;
    }
    Verdict verdict = Verdict::Working;
    static const char sql[] = "select command, time from information_schema.processlist where id = ?";
    MYSQL_STMT *stmt = mysql_stmt_init(mysql);
    unsigned long long id = where.serverId;
    MYSQL_BIND parameter;
    std::memset(&parameter, 0, sizeof parameter);
    parameter.buffer_type = MYSQL_TYPE_LONGLONG;
    parameter.buffer = &id;
    parameter.is_unsigned = 1;
    char command[32] = {};
    unsigned long commandLength = 0;
    long long seconds = 0;
    MYSQL_BIND columns[2];
    std::memset(columns, 0, sizeof columns);
    columns[0].buffer_type = MYSQL_TYPE_STRING;
    columns[0].buffer = command;
    columns[0].buffer_length = sizeof command - 1;
    columns[0].length = &commandLength;
    columns[1].buffer_type = MYSQL_TYPE_LONGLONG;
    columns[1].buffer = &seconds;
    const bool asked = stmt && mysql_stmt_prepare(stmt, sql, sizeof sql - 1) == 0 && mysql_stmt_bind_param(stmt, &parameter) == 0
                    && mysql_stmt_execute(stmt) == 0 && mysql_stmt_bind_result(stmt, columns) == 0;
    if (asked) {
        const int fetched = mysql_stmt_fetch(stmt);
        if (fetched == MYSQL_NO_DATA)
            verdict = Verdict::Silent;  // the server has no such connection: nothing of it will come
        else if (fetched == 0 || fetched == MYSQL_DATA_TRUNCATED)
            verdict = std::strcmp(command, "Sleep") != 0 ? Verdict::Working : seconds >= 1 ? Verdict::Silent : Verdict::Finishing;
    }
    if (stmt)
        mysql_stmt_close(stmt);
    mysql_close(mysql);
    return verdict;
}

// Bytes of the answer already waiting on the socket: it came, the program is reading it.
bool answerArrived(int socket)
{
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0;
}

class Watcher {
public:
    static Watcher &instance()
    {
        static Watcher watcher;
        return watcher;
    }

    ~Watcher()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void opened(const QString &connection, Where where)
    {
        std::lock_guard lock(m_mutex);
        m_connections[connection].where = std::move(where);
    }

    quint64 begin(const QString &connection, int socket, unsigned long long serverId)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_connections.find(connection);
        if (it == m_connections.end() || socket < 0)
            return 0;
        it->where.socket = socket;
        it->where.serverId = serverId;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        it->waiting = ++m_lastSerial;
        it->askAt = Clock::now() + std::chrono::seconds(askAfterSeconds);
        return it->waiting;
    }

    void end(const QString &connection, quint64 serial)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_connections.find(connection);
        if (it != m_connections.end() && it->waiting == serial)
            it->waiting = 0;
    }

    bool ended(const QString &connection, quint64 serial)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_connections.find(connection);
        return serial != 0 && it != m_connections.end() && it->ended == serial;
    }

private:
    Watcher() = default;

    void run()
    {
        mysql_thread_init();
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            // A wait begun meanwhile is seen within a second; none is asked about before its time.
            Clock::time_point next = Clock::now() + std::chrono::seconds(1);
            QString due;
            for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
                if (it->waiting != 0 && it->askAt < next) {
                    next = it->askAt;
                    due = it.key();
                }
            if (due.isEmpty() || next > Clock::now()) {
                m_wake.wait_until(lock, next);
                continue;
            }
            const quint64 serial = m_connections[due].waiting;
            const Where where = m_connections[due].where;
            lock.unlock();
            Verdict verdict = ask(where);
            lock.lock();
            const auto it = m_connections.find(due);
            if (it == m_connections.end() || it->waiting != serial)
                continue;  // answered meanwhile
            if ((verdict == Verdict::Silent || verdict == Verdict::Unreachable) && answerArrived(it->where.socket))
                verdict = Verdict::Working;
            switch (verdict) {
            case Verdict::Unreachable:
                // Reopening the connection on the program's thread would wait for nothing too.
                ServerReach::noAnswer(due);
                [[fallthrough]];
            case Verdict::Silent:
                // The thread waiting on it wakes with the connection lost; the socket stays its to close.
                ::shutdown(it->where.socket, SHUT_RDWR);
                it->ended = serial;
                it->waiting = 0;
                break;
            case Verdict::Finishing:
                it->askAt = Clock::now() + std::chrono::seconds(1);
                break;
            case Verdict::Working:
                it->askAt = Clock::now() + std::chrono::seconds(askAfterSeconds);
                break;
            }
        }
        lock.unlock();
        mysql_thread_end();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = false;
    quint64 m_lastSerial = 0;
    QHash<QString, Connection> m_connections;
};

std::string text(const QString &value) { return value.toStdString(); }

QString unixSocketOf(const QSqlDatabase &db)
{
    const QStringList options = db.connectOptions().split(u';');
    for (const QString &option : options)
        if (option.trimmed().startsWith(QLatin1String("UNIX_SOCKET=")))
            return option.trimmed().mid(int(qstrlen("UNIX_SOCKET=")));
    return {};
}
} // namespace

void opened(const QSqlDatabase &db)
{
    Where where;
    where.host = text(db.hostName());
    where.user = text(db.userName());
    where.password = text(db.password());
    where.database = text(db.databaseName());
    where.unixSocket = text(unixSocketOf(db));
    where.port = db.port() > 0 ? unsigned(db.port()) : 0;
    Watcher::instance().opened(db.connectionName(), std::move(where));
}

Watch::Watch(const QSqlDatabase &db) : m_connection(db.connectionName())
{
    // A closed connection sends nothing; an open one may have been opened again since.
    if (db.isOpen())
        m_serial = Watcher::instance().begin(m_connection, SqlStatement::socketOf(db), SqlStatement::connectionId(db));
}

Watch::~Watch()
{
    if (m_serial != 0)
        Watcher::instance().end(m_connection, m_serial);
}

bool Watch::ended() const { return Watcher::instance().ended(m_connection, m_serial); }

} // namespace ServerWait
