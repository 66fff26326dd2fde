#include "inicio/InicioAdministracao.h"

#include "inicio/LigacoesMenu.h"
#include "inicio/SessaoPrograma.h"
#include "SingleInstance.h"
#include "inicio/TFmSplash.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmConfig.h"
#include "inicio/TfmMain.h"
#include "inicio/TfmSenha.h"

#include <QApplication>

namespace InicioAdministracao {

QString tituloAplicacao() { return QStringLiteral("Vesquim - Controle de Hotéis e Pousadas - Mód. Administração"); }

int executa(QApplication &app, const QString &pastaPrograma)
{
    SingleInstance instancia(tituloAplicacao());
    if (!SessaoPrograma::primeiraInstancia(instancia))
        return 0;
    SessaoPrograma::preparaAplicacao(app, QStringLiteral("Administracao"));

    // The splash first: the connection and the main window are made while it is up, and the
    // login comes two seconds after the program started.
    TFmSplash splash;
    splash.exibe();
    TdmzDados dados;
    dados.abreDialogoConexao = [] { return TfmConfig::abreModoBanco(); };
    if (!SessaoPrograma::iniciaDados(dados, pastaPrograma))
        return 1;

    // The window keeps its own caption; the long title names the program's single instance.
    TfmMain principal;
    ligaFormularios(principal);
    splash.completa(2000);
    {
        TfmSenha senha;
        senha.aplicaDireitos = [&principal](DataSet &usuario) { principal.aplicaDireitos(usuario); };
        if (senha.exec() != QDialog::Accepted) {
            dados.Encerra();
            return 0;
        }
    }
    splash.hide();
    principal.iniciaSessao();
    principal.show();
    return app.exec();
}

} // namespace InicioAdministracao
