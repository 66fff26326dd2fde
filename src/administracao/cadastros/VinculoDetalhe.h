#pragma once

#include <QString>

class DataSet;

// Keeps a detail query on the rows of its master's current record, as a master-detail link
// does: when the master moves to another record, or reads its rows again, a pending detail row
// is posted (or dropped when its post is refused) and the detail is opened again with
// :parametro := the master's campoMestre. The key goes as text, which serves key columns of
// either type. A master row without a key (a new one) shows no detail rows; a closed master
// leaves the detail as it is, so a pending detail row can still be saved on closing.
void vinculaDetalhe(DataSet *mestre, DataSet *detalhe, const QString &campoMestre, const QString &parametro);
