#include "SqlTrace.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SqlTrace {
namespace {
QString &path()
{
    static QString p;
    return p;
}
}

void start(const QString &filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QFile file(filePath);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    path() = filePath;
}

void stop() { path().clear(); }
bool active() { return !path().isEmpty(); }
QString filePath() { return path(); }

void statement(const QString &sql)
{
    if (path().isEmpty())
        return;
    QFile file(path());
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QString oneLine = sql.simplified();
    file.write((Clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz")) + QStringLiteral(" ") + oneLine + u'\n')
                   .toUtf8());
}
}
