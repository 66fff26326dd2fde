#pragma once

#include <QString>

// Users' passwords are kept as salted slow hashes (argon2id); only verify() can tell
// whether a typed password is the one stored.
namespace PasswordHash {
QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);
}
