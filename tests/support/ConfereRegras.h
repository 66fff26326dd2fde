#pragma once

#include <QDateTime>
#include <QStringList>

// The rules a hotel's history always keeps (tests/historico/RegrasHistorico.h), chosen by their
// descriptions and run over a test's own rows: the cash books, the advances and the card fees
// add up after an operation as they do in a generated history. Returns the descriptions of the
// rules broken (an unknown description counts as broken): empty when all hold.
QStringList RegrasQuebradas(const QStringList &descricoes, const QDateTime &agora);
