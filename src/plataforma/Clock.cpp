/*
 * Returns the current time from a replaceable static function when one is set, and from the system
 * clock otherwise.
 */
#include "Clock.h"

namespace Clock {
namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> current;
    return current;
}
}

QDateTime now() { return source() ? source()() : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void setSource(std::function<QDateTime()> s) { source() = std::move(s); }
}
