/*
 * Lists room, guest, vehicle and plate.
 */
#include "relatorios/TfmRelPlacasq.h"

TfmRelPlacasq::TfmRelPlacasq()
    : LayoutLista(
      QStringLiteral("Placa do veículo de hóspede ativo"),
      {
        {QStringLiteral("Quarto"), QStringLiteral("quarto"), 30},
        {QStringLiteral("Hóspede"), QStringLiteral("nome"), 78},
        {QStringLiteral("Veículo"), QStringLiteral("carro"), 40},
        {QStringLiteral("Placa"), QStringLiteral("placa"), 30},
      })
{
    // QRLabel1 points at the first column's title label, the room one, so its text can be replaced
    // after construction.
    QRLabel1 = titulosColunas.first();
}
