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
    QString texto;               // the literals joined
    QRegularExpression padrao;   // what the sent statement looks like: parameters and %1 arguments open
};

// Every statement of the .cpp files under pasta.
QList<ComandoFonte> comandosDasFontes(const QString &pasta);

// Whether a statement as sent (semValores) is this statement of the sources: the whole statement
// sent, or, for a statement the code builds in pieces, one it begins (its later pieces are found
// inside one).
bool cobre(const ComandoFonte &fonte, const QString &enviado);

// Prints the coverage and the statements of the sources that no program sent.
void imprimeCobertura(const QList<ComandoFonte> &fontes, const QStringList &enviados, const QString &pasta);

} // namespace MedicaoBench
