/*
 * Keeps one running copy per user and window title. A lock file in the user's runtime folder, or
 * in the temporary folder when there is none, is named from a hash of the title and held by this
 * object.
 */
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &windowTitle) : m_title(windowTitle) {}
SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath() const
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // The first 16 hex digits of the title's SHA-1 give a fixed-length file name, whatever
    // characters the title holds.
    const QByteArray hash = QCryptographicHash::hash(m_title.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return dir + QStringLiteral("/vesquim-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

bool SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(lockPath());
    // An age of zero turns off the time rule, so a live copy's lock is never taken for being old.
    // tryLock(0) returns at once instead of waiting.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}
