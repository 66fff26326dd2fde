#pragma once

#include "banco/FormaBanco.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The order in which the saved texts are kept, which is that of their ids: made again one by one
// in that order, each finds made what it needs. A routine needs nothing made (what it names is
// looked for when it runs); a view needs the views and functions it reads; the triggers and
// events come after the routines and views they call or read, the triggers of a table in the
// order they run.
namespace OrdemDasDefinicoes {

// linhas: lines of FormaBanco::de() ("rotina FUNCTION f", "visao v", "gatilho t tabela", "evento
// e"), a table's triggers in the order they run; textos: FormaBanco::textosDefinicoes().
QStringList ordena(const QStringList &linhas, const QMap<QString, FormaBanco::TextoDefinicao> &textos);

} // namespace OrdemDasDefinicoes
