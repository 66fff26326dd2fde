#include "ServerReach.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <mutex>
#include <thread>

namespace ServerReach {
namespace {
// A refusal (a server stopped, a port closed) comes at once: an opening that failed after waiting
// longer than this waited for an answer that never came.
constexpr qint64 waitedMilliseconds = 1000;
constexpr int probeEveryMilliseconds = 1000;
// Each of the probe's attempts is bounded like the program's own openings, and so is its login.
const QLatin1String probeBounds(";MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=5;MYSQL_OPT_WRITE_TIMEOUT=5");

// Where a connection reaches its server, and as whom: the probe logs in as the program does.
struct Address {
    QString host;
    int port = 0;
    QString options;  // the socket's path among them
    QString user;
    QString password;
    QString database;

    bool sameServer(const Address &other) const { return host == other.host && port == other.port && options == other.options; }
};

Address addressOf(const QSqlDatabase &db)
{
    return {db.hostName(), db.port(), db.connectOptions(), db.userName(), db.password(), db.databaseName()};
}

bool onProgramsThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// One attempt, on the probe's thread: true when the server answered, let in or refused at once.
bool answers(const Address &address)
{
    const QString name = QStringLiteral("alcance_do_servidor");
    bool answered = false;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        probe.setHostName(address.host);
        probe.setPort(address.port);
        probe.setUserName(address.user);
        probe.setPassword(address.password);
        probe.setDatabaseName(address.database);
        probe.setConnectOptions(address.options + probeBounds);
        QElapsedTimer waited;
        waited.start();
        answered = probe.open() || waited.elapsed() < waitedMilliseconds;
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answered;
}

class Reach {
public:
    static Reach &instance()
    {
        static Reach reach;
        return reach;
    }

    ~Reach() { endAttempt(); }

    void opened(const QString &connection, const Address &address)
    {
        std::lock_guard lock(m_mutex);
        m_at.insert(connection, address);
        m_outOfReach.remove(connection);
    }

    void noAnswer(const QString &connection, const Address &address)
    {
        std::lock_guard lock(m_mutex);
        m_outOfReach.insert(connection, address);
    }

    void noAnswer(const QString &connection)
    {
        std::lock_guard lock(m_mutex);
        if (const auto at = m_at.constFind(connection); at != m_at.constEnd())
            m_outOfReach.insert(connection, *at);
    }

    bool outOfReach(const QString &connection, const Address &address)
    {
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_outOfReach.find(connection);
            if (it == m_outOfReach.end())
                return false;
            if (!it->sameServer(address)) {
                m_outOfReach.erase(it);  // pointed at another server since: that one is tried
                return false;
            }
        }
        probeEverySecond();
        return true;
    }

private:
    Reach() = default;

    // On the program's thread: its event loop starts each attempt.
    void probeEverySecond()
    {
        if (!m_timer) {
            m_timer = new QTimer(QCoreApplication::instance());
            m_timer->setInterval(probeEveryMilliseconds);
            QObject::connect(m_timer, &QTimer::timeout, [this] { probe(); });
            // The program ends: an attempt under way ends within its bounds.
            QObject::connect(m_timer, &QObject::destroyed, [this] { endAttempt(); });
        }
        if (!m_timer->isActive())
            m_timer->start();
    }

    void probe()
    {
        QString connection;
        Address address;
        {
            std::lock_guard lock(m_mutex);
            if (m_attempting)
                return;
            if (m_outOfReach.isEmpty()) {
                m_timer->stop();
                return;
            }
            connection = m_outOfReach.constBegin().key();
            address = m_outOfReach.constBegin().value();
            m_attempting = true;
        }
        if (m_attempt.joinable())
            m_attempt.join();  // the last attempt, over
        m_attempt = std::thread([this, connection, address] {
            const bool answered = answers(address);
            std::lock_guard lock(m_mutex);
            m_attempting = false;
            const auto it = m_outOfReach.find(connection);
            if (answered && it != m_outOfReach.end() && it->sameServer(address))
                m_outOfReach.erase(it);
        });
    }

    void endAttempt()
    {
        if (m_attempt.joinable())
            m_attempt.join();
    }

    std::mutex m_mutex;
    QHash<QString, Address> m_at;  // each connection's server when it last opened
    QHash<QString, Address> m_outOfReach;
    bool m_attempting = false;
    std::thread m_attempt;
    QPointer<QTimer> m_timer;
};
} // namespace

void opened(const QSqlDatabase &db) { Reach::instance().opened(db.connectionName(), addressOf(db)); }

void openingFailed(const QSqlDatabase &db, qint64 waitedForMilliseconds)
{
    if (waitedForMilliseconds >= waitedMilliseconds && onProgramsThread())
        Reach::instance().noAnswer(db.connectionName(), addressOf(db));
}

void noAnswer(const QString &connection) { Reach::instance().noAnswer(connection); }

bool outOfReach(const QSqlDatabase &db) { return onProgramsThread() && Reach::instance().outOfReach(db.connectionName(), addressOf(db)); }

} // namespace ServerReach
