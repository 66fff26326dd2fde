#pragma once

#include "impressao/ReciboHospedagem.h"

class QWidget;

// The receipt of a stay whose account has just been closed: the check-out window's "&Recibo"
// calls it with the stay's key and its figures after the closing, as many times as the user
// asks. It asks "Deseja realmente emitir recibo?", re-reads the settings and prints the receipt
// in the layout of config.tiporel: "0" TfmRelRec (or, with config.ImpressoraHotel set, the
// control text on that printer), "1" TfmRelRec2 (only the products shown on receipts),
// "2" the 40-column text on "LPT1", "3" TfmRelRec3; any other value prints nothing. The report
// layouts are previewed or printed at once, as the user answers. Nothing is written to the
// database; a printer that fails says so and the receipt can be asked for again.
void EmiteRecibo(int cntHospedagem, const FigurasCheckout &figuras, QWidget *pai = nullptr);

// The same receipt printed again later (the back office): the amounts the closing stored on
// the stay (ReciboHospedagem::leGravado), never today's rates. It asks nothing, previews the
// report layouts and sends layout "2" to "LPT1"; the hotel's text printer is not used.
void ReemiteRecibo(int cntHospedagem, QWidget *pai = nullptr);

namespace ReciboHospedagem {

// Name of the receipt printer of layout "2" (mapped to a device or file in HOTEL.INI).
inline constexpr const char *impressoraRecibo = "LPT1";

// The 40-column receipt of a closed stay, sent to "LPT1"; false after the box that says why.
bool imprimeQuarentaColunas(const ReciboFechado &recibo);

} // namespace ReciboHospedagem
