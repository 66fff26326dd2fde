#pragma once

#include <QDateTime>
#include <functional>

// The workstation's clock. Tests pin it; the server's clock is read with Sql::serverNow().
namespace Clock {
QDateTime now();
QDate today();
void setSource(std::function<QDateTime()> source);  // empty function: back to the real clock
}
