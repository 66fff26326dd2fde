#pragma once

#include "inicio/DialogoAcesso.h"

// The restaurant's login. Only failed checks count: leaving the login or the password box
// asks and counts nothing (no box ever tells whether a login exists). Every route (password,
// the typed login's finger, the finger alone) lets in only a user with the right
// crestaurante "S". With fingerprints on, "&OK" asks for the typed login's finger first.
class TfmSenha : public DialogoAcesso {
    Q_OBJECT
public:
    explicit TfmSenha(QWidget *parent = nullptr);
};
