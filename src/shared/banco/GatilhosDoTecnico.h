#pragma once

#include "Sql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// The triggers a technician keeps on the hotel's tables: taken out once by the statements an
// upgrade printed, saved in `<banco>_extras`.`definicoes_guardadas` and made again on their table
// from there. Named once, they are the hotel's own: the comparison with the schema keeps them,
// and an upgrade that applies changes takes them off the tables while the changes run (a change
// may rebuild a table, which drops its triggers, or write rows a trigger refuses) and makes them
// again afterwards.
namespace GatilhosDoTecnico {

// The tables of banco's extras, in the server's order of their names; false with why in *erro.
bool tabelasDoExtras(QSqlDatabase db, const QString &banco, QStringList *tabelas, QString *erro);

// Of lines of de() (FormaBanco), those of banco's triggers ("gatilho tg_x quarto") that a row of
// its extras saved to be made again on that table of banco; false with why in *erro when the
// rows could not be read.
bool refeitos(QSqlDatabase db, const QString &banco, const QStringList &linhas, QStringList *gatilhos, QString *erro);

// The triggers taken off, by the ids of the rows that saved them as they were.
struct Tirados {
    QStringList gatilhos;  // lines of de()
    QList<int> ids;
};

// Saves every trigger of conexao's database that refeitos() gives, as it is now, and drops it,
// through the client as the printed statements run; nothing is taken off when one of them could
// not be made again as it is (false, with which and why in *erro).
bool tira(QSqlDatabase db, const ConnectionParameters &conexao, Tirados *tirados, QString *erro);

// Makes each trigger taken off again, in the order they were saved, telling conta what was made;
// one line for each that was not, saying why and how to make it again by hand.
QStringList repoe(const ConnectionParameters &conexao, const Tirados &tirados, const std::function<void(const QString &)> &conta);

// "o gatilho tg_x da tabela quarto", from a line of de().
QString oGatilho(const QString &linha);

} // namespace GatilhosDoTecnico
