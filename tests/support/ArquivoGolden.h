#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file; empty when it cannot be read.
QByteArray leArquivo(const QString &caminho);
// Compares printer bytes with the file pasta/nome, reporting the first difference;
// HOTEL_GRAVA_GOLDEN=1 writes the file anew (read it against the printer's rules before
// committing it).
void confereGolden(const QByteArray &bytes, const QString &pasta, const char *nome);
