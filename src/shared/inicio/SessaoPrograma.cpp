/*
 * Runs the start-up steps the programs share: a single-copy check that warns and refuses when the
 * hold is taken, the application's name, Brazilian Portuguese locale and Qt translation with the
 * input helpers, the data module's start reduced to go or stop, three framed status-bar labels,
 * and the daily SQL trace. iniciaTraceSql hands SqlTrace two callbacks, one naming a day's file
 * through arquivoTraceSql, the other pruning through apagaTracesAntigos, whose pattern must keep
 * matching the names arquivoTraceSql makes.
 */
#include "inicio/SessaoPrograma.h"
#include "BusyCursor.h"

#include "IniFile.h"
#include "MaskedEditCaret.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "SingleInstance.h"
#include "UndecidedAnswerBox.h"
#include "SqlTrace.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStatusBar>
#include <QTranslator>

namespace SessaoPrograma {

bool primeiraInstancia(SingleInstance &instancia)
{
    if (instancia.acquire())
        return true;
    Messages::warning(QStringLiteral("Já existe uma Aplicação do Vesquim em Execução"));
    return false;
}

void preparaAplicacao(QApplication &app, const QString &nomePrograma)
{
    app.setApplicationName(nomePrograma);
    // Each user's folder of an installed program: ~/.local/share/Vesquim/<program>.
    app.setOrganizationName(QStringLiteral("Vesquim"));
    // Qt's own dialogs (print preview, file choosers) speak Portuguese too.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Parented to app, the translator lives as long as the application; when the Qt translation
    // file is not found it is not installed and Qt's dialogs keep their built-in texts.
    auto *traducao = new QTranslator(&app);
    if (traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(traducao);
    MaskedEditCaret::install(app);
    BusyCursor::installForOperations();
    UndecidedAnswerBox::install();
}

bool iniciaDados(ModuloDados &dados, const QString &pastaPrograma)
{
    // Both refusals shut the data module down before returning false; the return after the switch
    // covers a value outside the three listed.
    switch (dados.inicia(pastaPrograma)) {
    case ModuloDados::Partida::Conectado:
        return true;
    case ModuloDados::Partida::ConexaoCancelada:
    case ModuloDados::Partida::VersaoIncompativel:
        dados.Encerra();
        return false;
    }
    return false;
}

void criaPaineis(QStatusBar *barra, QLabel *paineis[3])
{
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    const int larguras[3] = {150, 350, 50};
    for (int i = 0; i < 3; ++i) {
        paineis[i] = new QLabel(barra);
        paineis[i]->setObjectName(QStringLiteral("StatusBar1Painel%1").arg(i));
        paineis[i]->setMinimumWidth(larguras[i]);
        paineis[i]->setFrameShape(QFrame::StyledPanel);
        paineis[i]->setFrameShadow(QFrame::Sunken);
        // Only the last panel gets stretch 1, so it takes the bar's spare width while the first
        // two are not stretched.
        barra->addWidget(paineis[i], i == 2 ? 1 : 0);
    }
}

QString arquivoTraceSql(const QString &pasta, const QString &prefixo, const QString &login, const QDate &dia)
{
    QString nome = login;
    for (QChar &c : nome) {
        // Only ASCII letters and digits, '_' and '-' survive; every other UTF-16 unit becomes '_',
        // so 'joão.s' gives 'jo_o_s' and a character outside the basic plane gives two
        // underscores.
        const bool permitido = (c.isLetterOrNumber() && c.unicode() < 128) || c == u'_' || c == u'-';
        if (!permitido)
            c = u'_';
    }
    return pasta + QStringLiteral("Monitora/") + prefixo + nome + dia.toString(QStringLiteral("yyyyMMdd"));
}

void apagaTracesAntigos(const QString &pasta, int dias, const QDate &hoje)
{
    // The names arquivoTraceSql makes: a two-letter program prefix, the login, the day.
    static const QRegularExpression nomeTrace(QStringLiteral("^[A-Z]{2}[A-Za-z0-9_-]*(\\d{8})$"));
    // The first day kept: with dias 30, today's file and those of the 29 days before stay.
    const QDate primeiroGuardado = hoje.addDays(1 - dias);
    QDir monitora(pasta + QStringLiteral("Monitora"));
    for (const QString &nome : monitora.entryList(QDir::Files)) {
        // A name the pattern does not match yields an empty capture and so an invalid date, as
        // does an eight-digit tail that is no real day; either way the file is kept.
        const QDate dia = QDate::fromString(nomeTrace.match(nome).captured(1), QStringLiteral("yyyyMMdd"));
        if (dia.isValid() && dia < primeiroGuardado)
            monitora.remove(nome);
    }
}

void iniciaTraceSql(const ModuloDados &dados, const QString &prefixo)
{
    const int lido = dados.ArqIni ? dados.ArqIni->readInteger(QStringLiteral("CONFIG"), QStringLiteral("DiasMonitora"), diasTraceSqlPadrao)
                                  : diasTraceSqlPadrao;
    // A zero or negative setting falls back to the default: with dias 0 the first kept day would
    // be tomorrow and today's own file would be removed.
    const int dias = lido > 0 ? lido : diasTraceSqlPadrao;
    // A desk left logged in goes on into the next day's file, and the old files go then too.
    const QString pasta = dados.pastaDados();
    // The callbacks capture copies, so a later change of LoginAtual does not reach a trace already
    // started.
    const QString login = dados.LoginAtual;
    SqlTrace::start([pasta, prefixo, login](const QDate &dia) { return arquivoTraceSql(pasta, prefixo, login, dia); },
                    [pasta, dias](const QDate &dia) { apagaTracesAntigos(pasta, dias, dia); });
}

} // namespace SessaoPrograma
