#pragma once

#include <QString>
#include <memory>

class QLockFile;

// At most one copy of a program per workstation and user: the window title names a lock
// that the running copy holds until it ends (a copy that crashed leaves no stale lock).
class SingleInstance {
public:
    explicit SingleInstance(const QString &windowTitle);
    ~SingleInstance();

    // True when no other copy holds the title; this object then holds it.
    bool acquire();
    QString lockPath() const;

private:
    QString m_title;
    std::unique_ptr<QLockFile> m_lock;
};
