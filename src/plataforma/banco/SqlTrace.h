#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The SQL trace of a login: statement texts with their placeholders, one line each,
// appended to a file readable by its owner only, kept open from start() to stop(). Bound values are never written,
// so passwords and fingerprint templates cannot reach it.
// One file a day: each line goes to the file of its own day on the workstation's clock. The first
// line of a new day closes the old day's file, opens the new day's and runs onNewDay (the clean-up
// of old files), which also runs for the first day at start().
namespace SqlTrace {
using FileOfDay = std::function<QString(const QDate &day)>;
void start(FileOfDay fileOfDay, std::function<void(const QDate &day)> onNewDay = {});
// One file whatever the day.
void start(const QString &filePath);
void stop();
bool active();
QString filePath();
void statement(const QString &sql);

// While one is alive, statements are counted instead of written (comment lines, such as a failure,
// still are): a long run of alike statements leaves the one line its owner writes.
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;
    int statements() const;

private:
    int m_before;
};
}
