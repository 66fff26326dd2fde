/*
 * Shows a QString in gtest failure messages as its quoted UTF-8 text.
 */
#include "QStringNosTestes.h"

// Quotes and newlines inside the text are written unescaped.
void PrintTo(const QString &texto, std::ostream *saida) { *saida << '"' << texto.toStdString() << '"'; }
