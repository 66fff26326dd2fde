#pragma once

#include <QString>

// The call file once renamed beside itself. An exchange that keeps the file open writes on into it
// under its new name, so it is not deleted once copied: each look takes what was added since (up
// to the last line break) as a new working file, and only a look that finds it no larger than the
// look before, an import earlier, deletes it, taking whatever reached it until then. Its name, how
// far it was taken and its size at the last look are kept in a mark in the desk's own folder, so a
// desk stopped at any point goes on with it.
namespace ArquivoTomado {
// Marks nome as the file taken, before it is renamed there.
bool marca(const QString &marca, const QString &nome, QString *erro);

enum class Estado {
    Acabou,    // nothing left of it (gone, or stopped growing and deleted with nothing new)
    Guardado,  // kept: nothing new to post yet
    Tomado,    // its new lines are in the working file
    Recusado,  // its name is no longer a regular file with one name: left where it is
    Falhou,
};
struct Passo {
    Estado estado;
    QString nome;  // the file the mark named
};
// One look at the file the mark names, copying its new lines into trabalho (which must not exist).
// The mark goes with the file (Acabou, Recusado, or Tomado once deleted).
Passo continua(const QString &marca, const QString &trabalho, QString *erro);
} // namespace ArquivoTomado
