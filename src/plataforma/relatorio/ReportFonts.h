#pragma once

#include <QFont>
#include <QString>

// The layouts name Windows fonts (Arial, Tahoma, Times New Roman, Courier New); reports print
// with free fonts of the same widths from Debian's fonts-liberation2: Liberation Sans for the
// sans-serif faces, Liberation Serif for Times, Liberation Mono for Courier.
QString reportFontFamily(const QString &windowsFamily);
QFont reportFont(const QString &windowsFamily, double points, bool bold = false, bool italic = false);
