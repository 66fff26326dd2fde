#include "inicio/TfmSenha.h"

#include <QLineEdit>

TfmSenha::TfmSenha(QWidget *parent) : DialogoAcesso(parent) { setContaSaidaDaSenha(true); }

void TfmSenha::btConfirmaClick()
{
    if (encerrando())
        return;
    const QString login = edLogin->text(), senha = edSenha->text();
    // With fingerprints on, a user who has a finger stored gives it as well as the password. A
    // read that failed stops here (its error was shown): nothing was checked.
    if (usaDigital()) {
        const std::optional<bool> confere = senhaConfere(login, senha);
        if (!confere)
            return;
        if (*confere) {
            const std::optional<QString> digital = digitalDoUsuario(login);
            if (!digital || (!digital->isEmpty() && !dedoConfere(login)))
                return;
        }
    }
    ValidaSenha(login, senha);
}

void TfmSenha::entrou(DataSet &usuario)
{
    if (aplicaDireitos)
        aplicaDireitos(usuario);
}
