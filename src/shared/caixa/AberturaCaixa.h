#pragma once

#include "Money.h"

#include <QString>
#include <optional>

class QWidget;

// The cash-opening step that every operation receiving money runs first, before anything is
// written. When the current login's cash box looks closed it asks the question and then the
// opening amount ("Abertura com", "Abertura do caixa"). False: the user declined or cancelled, or
// the box could not be read (the error was shown), and the operation ends. When the box looked closed, abertura holds the amount typed: hand it
// to Rotinas::GaranteCaixaAberto inside the operation's transaction, which decides on the
// locked rows (another desk of the login may have opened the box meanwhile). exigeDireito: only
// a user with the AlteraPreco right may type the amount (the front desk; the restaurant asks none).
bool PerguntaAberturaCaixa(QWidget *pai, std::optional<Money> &abertura,
                           const QString &pergunta = QStringLiteral("Deseja abrir o caixa agora?"), bool exigeDireito = true);
