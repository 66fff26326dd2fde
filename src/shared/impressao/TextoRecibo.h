#pragma once

#include "impressao/ReciboHospedagem.h"

#include <QByteArray>
#include <QDate>
#include <QVector>

// The receipt of a closed stay as raw printer text: the 40-column receipt of the receipt
// printer ("LPT1", receipt layout "2") and the ESC/P text of the hotel's text printer
// (config.ImpressoraHotel, in place of receipt layout "0"). Lines end in CR LF; texts are
// Windows-1252 bytes, with the ABICOMP accents where the hotel's printer takes them.
namespace TextoRecibo {

// The 40-column receipt, with every consumption row of the stay (by kind, then date).
QByteArray quarentaColunas(const ReciboFechado &recibo);

// The hotel printer's receipt: the stay, the rows in the order the user chose for the report,
// layout "0"'s label texts for the amounts, and the day of issue.
QByteArray controle(const ReciboFechado &recibo, const QVector<LinhaRecibo> &linhas, const RotulosRecibo &rotulos,
                    const QDate &emissao);

} // namespace TextoRecibo
