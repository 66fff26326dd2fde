/*
 * Asks, before an operation takes money, whether to open a cash box that looks closed and for its
 * opening amount. True with an empty abertura means the box was already open.
 */
#include "caixa/AberturaCaixa.h"

#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "dialogos/TfmPrecDir.h"

#include <QLabel>

bool PerguntaAberturaCaixa(QWidget *pai, std::optional<Money> &abertura, const QString &pergunta, bool exigeDireito)
{
    // Reset first, so every false return and an already open box leave abertura empty.
    abertura.reset();
    // A box that could not be read is neither open nor closed: nothing is asked.
    if (!Rotinas::VerificaCaixaAberto())
        return false;
    if (ModuloDados::atual()->CaixaAberto)
        return true;
    if (!Messages::ask(pergunta))
        return false;
    TfmPrecDir precDir(pai);
    precDir.modoQuantia(QStringLiteral("Abertura com"), Money(), exigeDireito);
    precDir.lbDescricao->setText(QStringLiteral("Abertura do caixa"));
    if (precDir.exec() != QDialog::Accepted)
        return false;
    abertura = precDir.Valor;
    return true;
}
