#include "SqlTrace.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SqlTrace {
namespace {
struct Trace {
    // The file stays open for its day: a statement costs one write, not an open and a close.
    QFile file;
    FileOfDay fileOfDay;
    std::function<void(const QDate &)> onNewDay;
    // The day of the open file and its lines' date ("dd/MM/yyyy "), made once a day: a line
    // compares its date with it and formats only its time.
    QDate day;
    QByteArray datePrefix;
    int quiet = 0;        // Quiet scopes alive
    int notWritten = 0;   // statements counted by them
};

Trace &trace()
{
    static Trace t;
    return t;
}

void openDay(Trace &t, const QDate &day)
{
    t.file.close();
    t.day = day;
    t.datePrefix = day.toString(QStringLiteral("dd/MM/yyyy ")).toLatin1();
    const QString path = t.fileOfDay(day);
    QDir().mkpath(QFileInfo(path).absolutePath());
    t.file.setFileName(path);
    if (t.file.open(QIODevice::Append | QIODevice::Text))
        t.file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (t.onNewDay)
        t.onNewDay(day);
}

void appendDigits(QByteArray &line, int value, int digits)
{
    char text[3];
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        text[i] = char('0' + value % 10);
    line.append(text, digits);
}
}

void start(FileOfDay fileOfDay, std::function<void(const QDate &)> onNewDay)
{
    stop();
    Trace &t = trace();
    t.fileOfDay = std::move(fileOfDay);
    t.onNewDay = std::move(onNewDay);
    openDay(t, Clock::today());
}

void start(const QString &filePath)
{
    start([filePath](const QDate &) { return filePath; });
}

void stop()
{
    Trace &t = trace();
    t.file.close();
    t.file.setFileName(QString());
    t.fileOfDay = {};
    t.onNewDay = {};
    t.day = {};
}

bool active() { return trace().file.isOpen(); }
QString filePath() { return trace().file.fileName(); }

void statement(const QString &sql)
{
    Trace &t = trace();
    if (!t.fileOfDay)
        return;
    if (t.quiet > 0 && !sql.startsWith(QLatin1String("--"))) {
        ++t.notWritten;
        return;
    }
    const QDateTime now = Clock::now();
    if (now.date() != t.day)
        openDay(t, now.date());
    if (!t.file.isOpen())
        return;
    const QTime time = now.time();
    QByteArray line = t.datePrefix;
    line.reserve(line.size() + 14 + sql.size());
    appendDigits(line, time.hour(), 2);
    line.append(':');
    appendDigits(line, time.minute(), 2);
    line.append(':');
    appendDigits(line, time.second(), 2);
    line.append('.');
    appendDigits(line, time.msec(), 3);
    line.append(' ');
    line.append(sql.simplified().toUtf8());
    line.append('\n');
    t.file.write(line);
    // Written through at once: what a program that ends abruptly sent is in the file.
    t.file.flush();
}

Quiet::Quiet() : m_before(trace().notWritten) { ++trace().quiet; }
Quiet::~Quiet() { --trace().quiet; }
int Quiet::statements() const { return trace().notWritten - m_before; }
}
