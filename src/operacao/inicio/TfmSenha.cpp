#include "inicio/TfmSenha.h"

#include <QLineEdit>

TfmSenha::TfmSenha(QWidget *parent) : DialogoAcesso(parent) {}

void TfmSenha::btConfirmaClick()
{
    if (encerrando())
        return;
    if (usaDigital()) {
        sbDigitalClick();
        return;
    }
    ValidaSenha(edLogin->text(), edSenha->text());
}
