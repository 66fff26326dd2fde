/*
 * Sets up the shared access dialog for the restaurant: no exit check, and the crestaurante right
 * required.
 */
#include "inicio/TfmSenha.h"

TfmSenha::TfmSenha(QWidget *parent) : DialogoAcesso(parent)
{
    setVerificaSaidaDoLogin(false);
    setDireitoExigido(QStringLiteral("crestaurante"));
}
