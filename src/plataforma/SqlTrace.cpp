#include "SqlTrace.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SqlTrace {
namespace {
// The file stays open from start() to stop(): a statement costs one write, not an open and a close.
QFile &file()
{
    static QFile f;
    return f;
}
}

void start(const QString &filePath)
{
    stop();
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    file().setFileName(filePath);
    if (file().open(QIODevice::Append | QIODevice::Text))
        file().setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void stop()
{
    file().close();
    file().setFileName(QString());
}

bool active() { return file().isOpen(); }
QString filePath() { return file().fileName(); }

void statement(const QString &sql)
{
    if (!file().isOpen())
        return;
    file().write((Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz")) + QStringLiteral(" ") + sql.simplified() + u'\n')
                     .toUtf8());
    // Written through at once: what a program that ends abruptly sent is in the file.
    file().flush();
}
}
