#pragma once

#include <QByteArray>
#include <QString>

// Texts for raw-text printers go out in Windows-1252, one byte per character (Qt has no codec
// for it without ICU, so the table is our own). Widths of printed texts count these bytes.
namespace Windows1252 {

// Characters without a Windows-1252 byte become "?".
QByteArray deTexto(const QString &texto);
// The same for a raw-text printer: control characters (an ESC pasted into a name, a line break
// typed into a note) become spaces, so only the layout's own codes drive the printer.
QByteArray paraImpressora(const QString &texto);
QString paraTexto(const QByteArray &bytes);

} // namespace Windows1252
