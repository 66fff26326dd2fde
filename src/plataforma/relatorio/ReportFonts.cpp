/*
 * Maps a font family name, trimmed and lower-cased, to a Liberation family, and builds report
 * fonts with that family.
 */
#include "ReportFonts.h"

QString reportFontFamily(const QString &windowsFamily)
{
    const QString f = windowsFamily.trimmed().toLower();
    // "Times New Roman" and names that contain serif but not sans go to Serif; "Microsoft Sans
    // Serif" therefore falls through to Sans.
    if (f.startsWith(QLatin1String("times")) || (f.contains(QLatin1String("serif")) && !f.contains(QLatin1String("sans"))))
        return QStringLiteral("Liberation Serif");
    if (f.startsWith(QLatin1String("courier")) || f.contains(QLatin1String("mono")))
        return QStringLiteral("Liberation Mono");
    return QStringLiteral("Liberation Sans");
}

QFont reportFont(const QString &windowsFamily, double points, bool bold, bool italic)
{
    QFont font(reportFontFamily(windowsFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // The same glyph widths on the screen preview, the printer and the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}
