#pragma once

#include "inicio/DialogoAcesso.h"

// The front desk's login, shown at start and, later, as the supervisor check of a cash
// reinforcement. Leaving the password box counts nothing; no rights are applied at login
// (the front desk reads them where it needs them). With fingerprints on
// (config.usardigital "S"), "&OK" first asks for the typed login's finger: a finger that
// matches lets the user in, any other ends the program.
class TfmSenha : public DialogoAcesso {
    Q_OBJECT
public:
    explicit TfmSenha(QWidget *parent = nullptr);
};
