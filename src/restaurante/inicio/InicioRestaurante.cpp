#include "inicio/InicioRestaurante.h"

#include "SingleInstance.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/DialogoConexao.h"
#include "inicio/Rotinas.h"
#include "inicio/SessaoPrograma.h"
#include "inicio/TFmSplash.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"
#include "inicio/TfmSitMesa.h"

#include <QApplication>
#include <QScreen>

namespace InicioRestaurante {

QString tituloAplicacao() { return QStringLiteral("Vesquim - Controle de Hotéis e Pousadas - Mód. Restaurante"); }

void entraNoSistema() { Rotinas::RegistraAnormalidade(1); }

int executa(QApplication &app, const QString &pastaPrograma)
{
    SingleInstance instancia(tituloAplicacao());
    if (!SessaoPrograma::primeiraInstancia(instancia))
        return 0;
    SessaoPrograma::preparaAplicacao(app, QStringLiteral("Mesaro"));
    TfmPesquisa::setLimitePrograma(50);

    // The splash first: the connection and the main window are made while it is up, and the
    // login comes two seconds after the program started.
    TFmSplash splash;
    splash.exibe();
    TdmzDados dados;
    dados.abreDialogoConexao = [] { return DialogoConexao::abreRestaurante(); };
    if (!SessaoPrograma::iniciaDados(dados, pastaPrograma))
        return 1;

    // The main window reads nothing until it starts after the login (inicia()).
    TfmSitMesa principal;
    splash.completa(2000);
    {
        TfmSenha senha;
        if (senha.exec() != QDialog::Accepted) {
            dados.Encerra();
            return 0;
        }
    }
    splash.hide();
    entraNoSistema();

    // Maximised; where no window manager does it, the window takes the screen itself.
    if (QScreen *tela = principal.screen())
        principal.setGeometry(tela->availableGeometry());
    principal.showMaximized();
    principal.inicia();
    return app.exec();
}

} // namespace InicioRestaurante
