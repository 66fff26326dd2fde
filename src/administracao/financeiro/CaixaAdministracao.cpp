/*
 * Two checks the back office makes before posting money into the cash box; both refusals show the
 * same no-permission warning.
 */
#include "financeiro/CaixaAdministracao.h"

#include "Messages.h"
#include "caixa/AberturaCaixa.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

namespace CaixaAdministracao {

namespace {
void semPermissao() { Messages::warning(QStringLiteral("Você não tem permissão para acessar essa opção.")); }
} // namespace

bool AbreCaixa(QWidget *pai, std::optional<Money> &abertura, const QString &pergunta)
{
    // Cleared first, so a refused or cancelled call leaves no opening amount.
    abertura.reset();
    if (!Rotinas::VerificaCaixaAberto())
        return false;
    // The right to open the cash box is checked only when the box is closed.
    if (!ModuloDados::atual()->CaixaAberto && Rotinas::NegaDireito(QStringLiteral("fabrircaixa"))) {
        semPermissao();
        return false;
    }
    return PerguntaAberturaCaixa(pai, abertura, pergunta);
}

bool PodeLancarNoCaixa()
{
    if (!Rotinas::NegaDireito(QStringLiteral("freforcocaixa")))
        return true;
    semPermissao();
    return false;
}

} // namespace CaixaAdministracao
