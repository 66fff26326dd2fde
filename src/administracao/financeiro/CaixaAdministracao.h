#pragma once

#include "Money.h"

#include <QString>
#include <optional>

class QWidget;

// The back office's cash box steps, asked before an operation's transaction.
namespace CaixaAdministracao {

// The cash box must be open before a payment goes into it: when it looks closed, a user whose
// right to open the cash box is "N" is refused; the others are asked the question and the opening
// amount (abertura, for the operation's transaction). False: the operation ends.
bool AbreCaixa(QWidget *pai, std::optional<Money> &abertura,
               const QString &pergunta = QStringLiteral("É preciso abrir o caixa antes para lançar o pagamento.\rDeseja abrir o caixa agora?"));

// Money posted by hand into the cash box needs the top-up right (refused with the message).
bool PodeLancarNoCaixa();

} // namespace CaixaAdministracao
