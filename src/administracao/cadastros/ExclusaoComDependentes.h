#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class DataSet;
struct DatabaseError;

// Makes the deletion of a registry's row take the rows that belong to it along, in one
// transaction: the dependants' statements and the data set's own delete of the row run inside
// it, and it is committed only when the row is gone. When the database refuses any of them (a
// row that other tables still refer to, 1451) everything is rolled back, the data set's
// delete-error handler tells the user and the data set keeps its row.
// Install it after the registry's own deletion events (confirmation, rights, audit): it runs
// them first and wraps them.
class ExclusaoComDependentes : public QObject {
public:
    ExclusaoComDependentes(DataSet *consulta, QObject *dono);

    // Rows deleted with the row: the statement takes the row's campoChave (as text) for
    // :parametro; quando, when given, limits it.
    struct Dependentes {
        QString sqlExclusao;
        QString parametro;
        QString campoChave;
        std::function<bool()> quando;
    };
    void adiciona(Dependentes dependentes);

    // The registry's own refusals, after its confirmation and the delete right and before
    // anything is deleted (tell the user and throw Abort).
    std::function<void(DataSet &)> recusa;

private:
    DatabaseError excluiDependentes(DataSet &ds);

    std::vector<Dependentes> m_dependentes;
};
