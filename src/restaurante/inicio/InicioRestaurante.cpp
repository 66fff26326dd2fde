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

int executa(QApplication &app, const QString &pastaPrograma)
{
    SingleInstance instancia(tituloAplicacao());
    if (!SessaoPrograma::primeiraInstancia(instancia))
        return 0;
    SessaoPrograma::preparaAplicacao(app, QStringLiteral("Mesaro"));
    TfmPesquisa::setLimitePrograma(50);

    TdmzDados dados;
    dados.abreDialogoConexao = [] { return DialogoConexao::abre(); };
    if (!SessaoPrograma::iniciaDados(dados, pastaPrograma))
        return 1;

    // The restaurant logs in from its data module, before its main window exists.
    {
        TFmSplash splash;
        splash.exibePor(2000);
        TfmSenha senha;
        if (senha.exec() != QDialog::Accepted) {
            dados.Encerra();
            return 0;
        }
    }
    Rotinas::RegistraAnormalidade(1);
    SessaoPrograma::iniciaTraceSql(dados, QStringLiteral("RE"));

    TfmSitMesa principal;
    // Maximised; where no window manager does it, the window takes the screen itself.
    if (QScreen *tela = principal.screen())
        principal.setGeometry(tela->availableGeometry());
    principal.showMaximized();
    principal.inicia();
    return app.exec();
}

} // namespace InicioRestaurante
