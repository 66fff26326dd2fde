/*
 * Posts a room's fixed fees to a stay with one INSERT … SELECT from taxa into consumo. It returns
 * an empty DatabaseError when the statement runs, otherwise the query's error.
 */
#include "quartos/TaxasQuarto.h"

#include "inicio/ModuloDados.h"

namespace Rotinas {

DatabaseError LancaTaxasQuarto(int idQuarto, int cntHospedagem, int idHospede, const QDateTime &data)
{
    // One statement: the fees read and posted together.
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("INSERT INTO consumo (quantidade, unitario, total, data, cnthospedagem, idquarto, idhospede, tipo, "
                              "descricao) select 1, preco, preco, :pdata, :pcnthospedagem, idquarto, :pidhospede, 'TAXA', "
                              "left(descricao, 50) from taxa where idquarto = :pidquarto order by idtaxa"));
    q.bind(QStringLiteral("pdata"), data)
        .bind(QStringLiteral("pcnthospedagem"), cntHospedagem)
        .bind(QStringLiteral("pidhospede"), idHospede)
        .bind(QStringLiteral("pidquarto"), idQuarto);
    // A room with no taxa rows inserts nothing and still counts as success, since an INSERT …
    // SELECT over zero rows runs without error.
    return q.exec() ? DatabaseError{} : q.error();
}

} // namespace Rotinas
