#pragma once

#include "inicio/DialogoAcesso.h"

#include <functional>

// The back office's login. Leaving a filled password box counts as an attempt too. With
// fingerprints on (config.usardigital "S"), a user who has a finger stored gives it after
// the password; the accepted user's rights then hide the main window's items.
class TfmSenha : public DialogoAcesso {
    Q_OBJECT
public:
    explicit TfmSenha(QWidget *parent = nullptr);

    // Called with the user's row once the login is accepted (the main window hides the
    // items the user has no right to).
    std::function<void(DataSet &usuario)> aplicaDireitos;

    void btConfirmaClick() override;

protected:
    bool confirmaAposSenha(const QString &login) override;
    void entrou(DataSet &usuario) override;
};
