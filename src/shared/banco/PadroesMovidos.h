#pragma once

#include "banco/LeituraSql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A column's default that takes a sequence's value (NEXT VALUE FOR s, which the server keeps as
// nextval(`banco`.`s`), naming the sequence with its database). A table of someone's own that
// moves to the database beside with its sequence would go on looking for the sequence where it
// was, and refuse every row: its default has to name the sequence where it is now.
namespace PadroesMovidos {

struct Padrao {
    QString tabela;
    QString coluna;
    QString expressao;  // as the server keeps it
};

// The defaults of banco's columns that call a sequence's function, read through db.
QList<Padrao> le(QSqlDatabase db, const QString &banco);

// The statement that gives a moved table's column its default again, naming each moved table
// (a sequence is one) where it is now; or, when the default cannot be read with certainty, a
// comment saying which and why, for the technician to give it by hand.
struct Ajuste {
    QString tabela;  // in lugar.banco
    QString coluna;
    QString comando;
};
// lugar: where the moved tables are (ondeRoda, destino: the database beside).
QList<Ajuste> ajustes(const QList<Padrao> &padroes, const LeituraSql::Lugar &lugar);

} // namespace PadroesMovidos
