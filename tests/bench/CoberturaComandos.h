#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// How much of the SQL written in the sources the statement run sends: each statement of the
// sources (a run of adjacent string literals that begins with a statement's first word) against
// the statements the benchmark programs sent, their values replaced by "?".
namespace MedicaoBench {

struct ComandoFonte {
    QString arquivo;
    int linha = 0;
    QString texto;               // the literals joined ("…" where the code adds its own part)
    QRegularExpression padrao;   // what the sent statement looks like: parameters, %1 arguments and the code's parts open
};

// Every statement of the .cpp files under pasta.
QList<ComandoFonte> comandosDasFontes(const QString &pasta);

// Whether a statement as sent (semValores) is this statement of the sources: the whole statement
// sent, or, for a statement the code builds in pieces, one that holds, in order, every piece the
// code always sends (the first line and later lines of a list of lines, the literals a "+" adds,
// what is appended to its variable outside any condition), anything in the code's parts between
// them (a value, a table's name, a condition's lines). A piece that begins with a blank (a
// subquery's line) is also a statement of its own, found inside one.
bool cobre(const ComandoFonte &fonte, const QString &enviado);

// Prints the coverage and the statements of the sources that no program sent.
void imprimeCobertura(const QList<ComandoFonte> &fontes, const QStringList &enviados, const QString &pasta);

} // namespace MedicaoBench
