// One front-desk workstation as a process of its own, started the way the program starts: the
// HOTEL.INI of its folder, the connection it names, the schema's version, the login and the
// main window. A test drives it through standard input, one command a line, each answer ending
// in a line ".":
//   conta          the account the connection entered with, as the server sees it (user@host)
//   ocupados       runs the occupied list's poll, then prints its rows: "room guest"
//   walkin Q H     a walk-in of guest H in room Q for one night at the proposed rate
//   fim            ends the program
//   estacao_operacao <folder> <login>          (the login's password on the first line)
// Boxes the program shows are printed as "caixa: text". Ends with 3 when the program would end.

#include "Clock.h"
#include "hospedagem/GravacaoWalkin.h"
#include "inicio/InicioOperacao.h"
#include "inicio/SessaoPrograma.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"
#include "inicio/TfmSenha.h"
#include "quartos/ListasQuartos.h"
#include "ScriptedMessages.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>
#include <cstdio>

namespace {

void mostraCaixas()
{
    for (const Messages::Box &caixa : ScriptedMessages::current().boxes())
        std::printf("caixa: %s\n", qPrintable(QString(caixa.text).replace(u'\r', u' ')));
    ScriptedMessages::current().clear();
}

void responde(const QStringList &linhas)
{
    for (const QString &linha : linhas)
        std::printf("%s\n", qPrintable(linha));
    mostraCaixas();
    std::printf(".\n");
    std::fflush(stdout);
}

QStringList ocupados()
{
    // The poll rebuilds the list when the rooms' states changed since its last run.
    fmMain->listas->tmOcupadoTimer();
    DataSet *ds = dmzDados->qyOcupado;
    QStringList linhas;
    for (int i = 0; i < ds->recordCount(); ++i)
        linhas << ds->valueAt(i, ds->fieldIndex(QStringLiteral("nome"))).toString() + u' ' +
                      ds->valueAt(i, ds->fieldIndex(QStringLiteral("nome_1"))).toString();
    return linhas;
}

QStringList walkin(int idQuarto, int idHospede)
{
    SqlQuery quarto(dmzDados->database(), QStringLiteral("select nome from quarto where idquarto = :pidquarto"));
    quarto.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!quarto.exec() || !quarto.next())
        return {QStringLiteral("sem o quarto")};
    GravacaoWalkin::Dados d;
    d.idQuarto = idQuarto;
    d.nomeQuarto = quarto.value(0).toString();
    d.idHospede = idHospede;
    d.prevSaida = QDateTime(Clock::today().addDays(1), QTime(12, 0));
    d.diariaProposta = d.vlDiaria = Money::fromCents(15000);
    DatabaseError erro;
    const auto feito = GravacaoWalkin::Grava(d, &erro);
    if (!feito)
        return {QStringLiteral("recusado: ") + erro.message};
    return {QStringLiteral("hospedagem %1").arg(feito->cntHospedagem)};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: estacao_operacao pasta login\n");
        return 2;
    }
    ScriptedMessages::install();
    ModuloDados::setEncerramento([] {
        responde({QStringLiteral("encerrado")});
        std::exit(3);
    });
    QTextStream entrada(stdin);
    const QString senha = entrada.readLine();

    SingleInstance instancia(InicioOperacao::tituloAplicacao());
    if (!SessaoPrograma::primeiraInstancia(instancia)) {
        responde({QStringLiteral("encerrado")});
        return 3;
    }
    SessaoPrograma::preparaAplicacao(app, QStringLiteral("Operacao"));
    TdmzDados dados;
    dados.abreDialogoConexao = [] { return false; };
    if (!SessaoPrograma::iniciaDados(dados, QString::fromLocal8Bit(argv[1])))
        return 3;
    TfmMain principal;
    {
        TfmSenha acesso;
        acesso.edLogin->setText(QString::fromLocal8Bit(argv[2]));
        acesso.edSenha->setText(senha);
        acesso.btConfirmaClick();
        if (dados.LoginAtual.isEmpty()) {
            responde({QStringLiteral("login recusado")});
            return 3;
        }
    }
    principal.iniciaSessao();
    responde({QStringLiteral("pronto")});

    for (QString linha = entrada.readLine(); !linha.isNull(); linha = entrada.readLine()) {
        const QStringList partes = linha.split(u' ', Qt::SkipEmptyParts);
        const QString comando = partes.value(0);
        if (comando == QLatin1String("conta")) {
            SqlQuery q(dados.database(), QStringLiteral("select user()"));
            responde({q.exec() && q.next() ? q.value(0).toString() : q.error().message});
        } else if (comando == QLatin1String("ocupados")) {
            responde(ocupados());
        } else if (comando == QLatin1String("walkin") && partes.size() == 3) {
            responde(walkin(partes[1].toInt(), partes[2].toInt()));
        } else if (comando == QLatin1String("fim")) {
            responde({});
            return 0;
        } else {
            responde({QStringLiteral("comando desconhecido: ") + linha});
        }
    }
    return 0;
}
