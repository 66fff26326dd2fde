/*
 * Starts the back office. It refuses a second copy on the workstation, sets the Portuguese locale
 * and Qt translations, opens the data module, wires the menus and shows the splash for two
 * seconds. Only after the login dialog accepts does the main window start its session and the
 * event loop run. Each early exit returns its code before app.exec.
 */
#include "InicioAdministracao.h"

#include "LigacoesMenu.h"
#include "MaskedEditCaret.h"
#include "Messages.h"
#include "SingleInstance.h"
#include "TFmSplash.h"
#include "TdmzDados.h"
#include "TfmConfig.h"
#include "TfmMain.h"
#include "TfmSenha.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QThread>

namespace InicioAdministracao {

QString tituloAplicacao() { return QStringLiteral("Vesquim - Controle de Hotéis e Pousadas - Mód. Administração"); }

bool primeiraInstancia(SingleInstance &instancia)
{
    if (instancia.acquire())
        return true;
    Messages::warning(QStringLiteral("Já existe uma Aplicação do Vesquim em Execução"));
    return false;
}

namespace {
// Lets the splash paint and stay up for the given time before the login shows.
void mostraPor(TFmSplash *janela, int milissegundos)
{
    janela->exibe();
    QElapsedTimer relogio;
    relogio.start();
    // Each pass pumps events for at most 50 ms and then sleeps 20 ms, so the splash repaints
    // without spinning the CPU. The wait can overrun 2000 ms by one pass.
    while (relogio.elapsed() < milissegundos) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}
}

int executa(QApplication &app, const QString &pastaPrograma)
{
    SingleInstance instancia(tituloAplicacao());
    if (!primeiraInstancia(instancia))
        return 0;
    app.setApplicationName(QStringLiteral("Administracao"));
    // Qt's own dialogs (print preview, file choosers) speak Portuguese too.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *traducao = new QTranslator(&app);
    // When the translation file does not load, the translator is not installed and Qt's own texts
    // stay in English.
    if (traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(traducao);
    MaskedEditCaret::install(app);

    TdmzDados dados;
    dados.abreDialogoConexao = [] { return TfmConfig::abreModoBanco(); };
    switch (dados.inicia(pastaPrograma)) {
    // Only the cancelled connection path calls Encerra before returning 1.
    case ModuloDados::Partida::SemArquivoIni:
        return 1;
    case ModuloDados::Partida::ConexaoCancelada:
        dados.Encerra();
        return 1;
    case ModuloDados::Partida::Conectado:
        break;
    }

    // The window keeps its own caption; the long title names the program's single instance.
    TfmMain principal;
    ligaFormularios(principal);
    TFmSplash splash;
    mostraPor(&splash, 2000);
    {
        // The dialog lives in its own scope, so it is destroyed before the main window shows.
        // aplicaDireitos hands principal the permisso row of the user who logged in.
        TfmSenha senha;
        senha.aplicaDireitos = [&principal](DataSet &usuario) { principal.aplicaDireitos(usuario); };
        // Any close other than acceptance, Esc and Cancel included, ends the data module and exits
        // with 0.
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
