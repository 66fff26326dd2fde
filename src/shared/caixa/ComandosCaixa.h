#pragma once

#include "caixa/CaixaOperador.h"
#include "Money.h"

#include <QString>
#include <functional>
#include <memory>

class DialogoAcesso;
class QObject;
class QWidget;
class TfmRelCaixq;

// The four commands of the operator's cash box, as the front desk's and the restaurant's cash
// tabs run them: open, top-up authorised by a supervisor, withdrawal and closing with the
// cash report. Each asks what it needs, writes in one transaction (CaixaOperador) and then has
// the tab show the book again. What the programs do differently comes in Programa.
class ComandosCaixa {
public:
    struct Programa {
        // The program's login dialog, used as the supervisor check of a top-up.
        std::function<std::unique_ptr<DialogoAcesso>(QWidget *pai)> dialogoSupervisor;
        // The program's withdrawal dialog for the proposed amount; true when one was written.
        std::function<bool(QWidget *pai, Money proposta)> sangria;
        // Only a user with the AlteraPreco right may change the amount proposed to open or to top up.
        bool valorExigeDireito = true;
        // Shown when the authorising user's freforcocaixa is "N".
        QString semDireitoReforco;
        // The program's cash report of a closing, filled (operator, the balance as text).
        std::function<std::unique_ptr<TfmRelCaixq>(const CaixaOperador::Fechamento &, const QString &saldoTexto)> relatorio;
    };

    // mostra: the tab reads the book again (on its last row when asked), shows the balance and
    // which commands apply. aba: where an operation left without the server's answer is told
    // (LostCommit::MadeIn); the window when none.
    ComandosCaixa(QWidget *janela, Programa programa, std::function<void(bool noUltimo)> mostra, QObject *aba = nullptr);

    // "Abrir": the question and the opening amount when the box is closed; "Caixa Aberto com
    // sucesso!" also when another desk of the login opened it meanwhile.
    bool abre();
    // "Reforço": a supervisor with the freforcocaixa right authorises, the amount proposed is
    // the login's latest "+" row of the general cash; a balance above the settings' limit then
    // offers the withdrawal.
    bool reforca();
    // "Sangria": proposes what the balance has above the limit (all of it without a limit).
    bool retira();
    // "Fechar": moves the book into the general cash and previews the report of the rows moved.
    bool fecha();

private:
    QWidget *m_janela;
    QObject *m_aba;
    Programa m_programa;
    std::function<void(bool)> m_mostra;
};
