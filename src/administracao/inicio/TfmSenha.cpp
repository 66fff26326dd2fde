#include "inicio/TfmSenha.h"

#include <QLineEdit>

TfmSenha::TfmSenha(QWidget *parent) : DialogoAcesso(parent) { setContaSaidaDaSenha(true); }

void TfmSenha::btConfirmaClick()
{
    if (encerrando())
        return;
    ValidaSenha(edLogin->text(), edSenha->text());
}

bool TfmSenha::confirmaAposSenha(const QString &login)
{
    // With fingerprints on, a user who has a finger stored gives it as well as the password. A
    // read that failed stops here (its error was shown).
    if (!usaDigital())
        return true;
    const std::optional<QString> digital = digitalDoUsuario(login);
    return digital && (digital->isEmpty() || dedoConfere(login));
}

void TfmSenha::entrou(DataSet &usuario)
{
    if (aplicaDireitos)
        aplicaDireitos(usuario);
}
