/*
 * Builds the login on the shared access dialog and adds nothing of its own.
 */
#include "inicio/TfmSenha.h"

TfmSenha::TfmSenha(QWidget *parent) : DialogoAcesso(parent) {}
