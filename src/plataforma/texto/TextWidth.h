#pragma once

#include <QFontMetrics>
#include <QString>
#include <QWidget>

// Short boxes (codes, dates, phones) are as wide as the longest text they hold, plus the
// frame's margin, instead of stretching over the whole form.
inline void fitWidthTo(QWidget *widget, const QString &sample, int margin = 16)
{
    widget->setMaximumWidth(widget->fontMetrics().horizontalAdvance(sample) + margin);
}
