#include "inicio/TfmSenha.h"

#include <QLineEdit>

TfmSenha::TfmSenha(QWidget *parent) : DialogoAcesso(parent) { setContaSaidaDaSenha(true); }

void TfmSenha::btConfirmaClick()
{
    if (encerrando())
        return;
    const QString login = edLogin->text(), senha = edSenha->text();
    // With fingerprints on, a user who has a finger stored gives it as well as the password.
    if (usaDigital() && senhaConfere(login, senha) && !digitalDoUsuario(login).isEmpty() && !dedoConfere(login))
        return;
    ValidaSenha(login, senha);
}

void TfmSenha::entrou(DataSet &usuario)
{
    if (aplicaDireitos)
        aplicaDireitos(usuario);
}
