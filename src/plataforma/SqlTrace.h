#pragma once

#include <QString>

// The SQL trace of a login: statement texts with their placeholders, one line each,
// appended to a file readable by its owner only, kept open from start() to stop(). Bound values are never written,
// so passwords and fingerprint templates cannot reach it.
namespace SqlTrace {
void start(const QString &filePath);
void stop();
bool active();
QString filePath();
void statement(const QString &sql);
}
