#include "inicio/InicioOperacao.h"

#include "inicio/SessaoPrograma.h"
#include "SingleInstance.h"
#include "inicio/TFmSplash.h"
#include "inicio/TdmzDados.h"
#include "inicio/DialogoConexao.h"
#include "inicio/TfmMain.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TfmSenha.h"

#include <QApplication>

namespace InicioOperacao {

QString tituloAplicacao() { return QStringLiteral("Vesquim - Controle de Hotéis e Pousadas - Mód. Operação"); }

int executa(QApplication &app, const QString &pastaPrograma)
{
    SingleInstance instancia(tituloAplicacao());
    if (!SessaoPrograma::primeiraInstancia(instancia))
        return 0;
    SessaoPrograma::preparaAplicacao(app, QStringLiteral("Operacao"));
    // The front desk's lookups bring up to 50 rows a search.
    TfmPesquisa::setLimitePrograma(50);

    // The splash first: the connection and the main window are made while it is up, and the
    // login comes two seconds after the program started.
    TFmSplash splash;
    splash.exibe();
    TdmzDados dados;
    dados.abreDialogoConexao = [] { return DialogoConexao::abre(); };
    if (!SessaoPrograma::iniciaDados(dados, pastaPrograma))
        return 1;

    TfmMain principal;
    principal.setWindowTitle(tituloAplicacao());
    splash.completa(2000);
    {
        TfmSenha senha;
        if (senha.exec() != QDialog::Accepted) {
            dados.Encerra();
            return 0;
        }
    }
    splash.hide();
    principal.iniciaSessao();
    principal.restauraJanela();
    return app.exec();
}

} // namespace InicioOperacao
