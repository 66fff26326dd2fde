// Times each program's start as a person sees it: from starting the program to its login window on
// the screen, against a bare Qt window started the same way (bench_janela_nua). Every program shows
// its splash for 2 s before the login; the rest of its start-up (connecting, building its main
// window) runs while the splash is up, so the login comes when the splash ends. What it takes
// beyond a bare window held by the same splash, started in the same turns, is judged
// (JulgamentoPartida.h):
//   least of (start -> login) - least of (start -> held bare window) <= 0.2 s.
// tools/bench-partida runs it on the project's own server:
//   bench_partida --socket <mysql.sock> [--repeticoes 7] <banco>
// It starts an Xvfb of its own, copies the programs to a folder with a HOTEL.INI for an account
// of its own on <banco> (a database at the programs' schema version), watches the X server for the
// first dialog window each start maps, and ends each program once it is there.
#include "AdministradorSocket.h"
#include "IniFile.h"
#include "JulgamentoPartida.h"
#include "RastroPartida.h"
#include "Sql.h"
#include "banco/ContaProgramas.h"
#include "inicio/CodificacaoSenha.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <vector>
#include <xcb/xcb.h>

using MedicaoBench::leRastroPartida;
using MedicaoBench::RastroPartida;

namespace {

[[noreturn]] void falha(const QString &texto)
{
    fprintf(stderr, "bench_partida: %s\n", qPrintable(texto));
    std::exit(2);
}

// A display of our own: Xvfb picks a free number and writes it on its standard output.
class Tela {
public:
    Tela()
    {
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        if (!m_xvfb.waitForStarted() || !m_xvfb.waitForReadyRead(30000))
            falha(QStringLiteral("o Xvfb não iniciou"));
        m_nome = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine().trimmed());
        m_conexao = xcb_connect(m_nome.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_conexao))
            falha(QStringLiteral("sem conexão com o Xvfb ") + m_nome);
        m_raiz = xcb_setup_roots_iterator(xcb_get_setup(m_conexao)).data->root;
        const uint32_t eventos = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conexao, m_raiz, XCB_CW_EVENT_MASK, &eventos);
        m_tipo = atomo("_NET_WM_WINDOW_TYPE");
        m_dialogo = atomo("_NET_WM_WINDOW_TYPE_DIALOG");
        m_pid = atomo("_NET_WM_PID");
        xcb_flush(m_conexao);
    }
    ~Tela()
    {
        xcb_disconnect(m_conexao);
        m_xvfb.terminate();
        m_xvfb.waitForFinished();
    }
    QString nome() const { return m_nome; }

    // Forgets the windows mapped so far (the previous start's).
    void esquece()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_conexao))
            free(e);
    }

    // Waits until a dialog window is mapped: its process (the window's _NET_WM_PID, 0 when it has
    // none), nullopt after limiteMs.
    std::optional<pid_t> esperaDialogo(int limiteMs)
    {
        QElapsedTimer espera;
        espera.start();
        while (espera.elapsed() < limiteMs) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_conexao)) {
                const bool mapeada = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t janela = mapeada ? reinterpret_cast<xcb_map_notify_event_t *>(e)->window : 0;
                free(e);
                if (mapeada && eDialogo(janela))
                    return processoDa(janela);
            }
            pollfd fd{xcb_get_file_descriptor(m_conexao), POLLIN, 0};
            poll(&fd, 1, 100);
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atomo(const char *nome)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(m_conexao, xcb_intern_atom(m_conexao, 0, uint16_t(strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        free(r);
        return a;
    }
    pid_t processoDa(xcb_window_t janela)
    {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(m_conexao, xcb_get_property(m_conexao, 0, janela, m_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (r && xcb_get_property_value_length(r) == int(sizeof(uint32_t)))
            pid = pid_t(*static_cast<const uint32_t *>(xcb_get_property_value(r)));
        free(r);
        return pid;
    }
    bool eDialogo(xcb_window_t janela)
    {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(m_conexao, xcb_get_property(m_conexao, 0, janela, m_tipo, XCB_ATOM_ATOM, 0, 16), nullptr);
        bool dialogo = false;
        if (r) {
            const auto *tipos = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
            const int n = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
            dialogo = std::find(tipos, tipos + n, m_dialogo) != tipos + n;
            free(r);
        }
        return dialogo;
    }

    QProcess m_xvfb;
    QString m_nome;
    xcb_connection_t *m_conexao = nullptr;
    xcb_window_t m_raiz = 0;
    xcb_atom_t m_tipo = XCB_ATOM_NONE, m_dialogo = XCB_ATOM_NONE, m_pid = XCB_ATOM_NONE;
};

// Seconds from starting the program to its first dialog window on the screen.
double mede(Tela &tela, const QString &programa, const QProcessEnvironment &ambiente)
{
    tela.esquece();
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer relogio;
    relogio.start();
    processo.start(programa, {});
    const bool apareceu = tela.esperaDialogo(30000).has_value();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    processo.terminate();
    if (!processo.waitForFinished(10000)) {
        processo.kill();
        processo.waitForFinished();
    }
    if (!apareceu)
        falha(programa + QStringLiteral(": nenhuma janela de diálogo em 30 s"));
    return segundos;
}

// Starts the program under a tool (strace, valgrind) given its arguments, the program's path last,
// and ends the program once its first dialog window maps.
void partidaSob(Tela &tela, const QString &ferramenta, const QStringList &argumentos, const QString &programa,
                const QProcessEnvironment &ambiente)
{
    tela.esquece();
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    processo.start(ferramenta, argumentos + QStringList{QStringLiteral("--"), programa});
    if (!processo.waitForStarted())
        falha(QStringLiteral("o %1 não começou: %2").arg(ferramenta, processo.errorString()));
    // A cap against a hang only: traced, on a loaded machine, a start takes some seconds.
    const std::optional<pid_t> pid = tela.esperaDialogo(300000);
    if (pid && *pid > 0)
        kill(*pid, SIGTERM);  // the program: the tool ends with it
    if (!processo.waitForFinished(60000)) {
        processo.kill();
        processo.waitForFinished();
    }
    if (!pid)
        falha(programa + QStringLiteral(": nenhuma janela de diálogo sob o ") + ferramenta);
    if (*pid <= 0)
        falha(programa + QStringLiteral(": a janela de diálogo não diz o seu processo (_NET_WM_PID)"));
}

// What a start did up to its first dialog window, the program run under strace.
RastroPartida rastreia(Tela &tela, const QString &programa, const QProcessEnvironment &ambiente, int porta)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("rastro"));
    partidaSob(tela, QStringLiteral("strace"),
               {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("signal=none"), QStringLiteral("-e"),
                QStringLiteral("trace=connect,close,write,writev,sendto,sendmsg,nanosleep,clock_nanosleep,poll,ppoll,epoll_wait,"
                               "epoll_pwait,select,pselect6,futex"),
                QStringLiteral("-o"), arquivo},
               programa, ambiente);
    QFile rastro(arquivo);
    if (!rastro.open(QIODevice::ReadOnly | QIODevice::Text))
        falha(QStringLiteral("sem o rastro do strace de ") + programa);
    return leRastroPartida(QString::fromUtf8(rastro.readAll()).split(u'\n', Qt::SkipEmptyParts), porta);
}

// The main thread's instructions from the splash's end to the login window, the program run under
// callgrind with nothing collected but that (ContagemPartida writes it as the dump "janela de acesso").
qint64 contaDepoisDaAbertura(Tela &tela, const QString &programa, QProcessEnvironment ambiente)
{
    QTemporaryDir pasta;
    ambiente.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));  // the same hashes' walks in every run
    // No desktop's icon themes: the login's icon, looked up in every theme installed, cost 29 million
    // instructions here with one (Adwaita) and would cost another machine what its themes make it.
    ambiente.insert(QStringLiteral("XDG_DATA_DIRS"), pasta.path());
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), pasta.path());
    partidaSob(tela, QStringLiteral("valgrind"),
               {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"), QStringLiteral("--collect-atstart=no"),
                QStringLiteral("--callgrind-out-file=") + pasta.filePath(QStringLiteral("contagem")), QStringLiteral("--quiet")},
               programa, ambiente);
    for (const QString &nome : QDir(pasta.path()).entryList(QDir::Files)) {
        QFile dump(pasta.filePath(nome));
        if (!dump.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        bool daJanela = false;
        while (!dump.atEnd()) {
            const QByteArray linha = dump.readLine().trimmed();
            if (linha.startsWith("desc: Trigger:"))
                daJanela = linha.endsWith("janela de acesso");
            else if (daJanela && (linha.startsWith("summary:") || linha.startsWith("totals:")))
                return linha.mid(linha.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    falha(programa + QStringLiteral(": o callgrind não contou da abertura à janela de acesso"));
}

// The verdict without a clock (tools/test): one start of each under strace, and one under callgrind.
int julgaRastros(Tela &tela, const std::vector<std::pair<QString, QString>> &partidas, const QProcessEnvironment &ambiente, int porta)
{
    printf("Partida até a janela de acesso, sob o strace: as esperas pelo relógio além das da abertura (nenhuma) e as idas ao "
           "banco (limite %d); sob o callgrind: as instruções da linha principal do fim da abertura à janela de acesso "
           "(limite %.1f M)\n",
           MedicaoBench::limiteIdasAoBancoNaPartida, MedicaoBench::limiteInstrucoesDepoisDaAbertura / 1e6);
    int resultado = 0;
    for (const auto &[nome, caminho] : partidas) {
        RastroPartida r = rastreia(tela, caminho, ambiente, porta);
        r.instrucoesDepoisDaAbertura = contaDepoisDaAbertura(tela, caminho, ambiente);
        const bool passa = MedicaoBench::partidaPassa(r);
        printf("  %-30s esperas %d (%lld ms)  idas ao banco %3d  instruções depois da abertura %7.3f M  %s\n", qPrintable(nome),
               int(r.esperas.size()), qlonglong(r.esperasMs), r.idasAoBanco, r.instrucoesDepoisDaAbertura / 1e6,
               passa ? "" : "ACIMA DO LIMITE");
        for (const QString &espera : r.esperas)
            printf("      %s\n", qPrintable(espera));
        if (!passa)
            resultado = 1;
    }
    return resultado;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QString segundos(double s) { return QString::number(s, 'f', 2).replace(u'.', u',') + QStringLiteral(" s"); }

// An account of the bench's own with the programs' rights on banco, and the password it got (letters
// made here, so the statement can hold it).
QString criaConta(QSqlDatabase root, const QString &banco, const QString &conta)
{
    QString senha;
    for (int i = 0; i < 20; ++i)
        senha += QChar(char16_t(u'a' + QRandomGenerator::global()->bounded(26)));
    const QStringList comandos = QStringList{QStringLiteral("CREATE OR REPLACE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'").arg(conta, senha)}
                                 + ContaProgramas::direitos(banco, conta, QStringLiteral("127.0.0.1"));
    for (const QString &comando : comandos) {
        SqlQuery q(root, comando);
        if (!q.exec())
            falha(QStringLiteral("%1: %2").arg(comando.left(60), q.error().message));
    }
    return senha;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const auto opcao = [&args](const QString &nome, const QString &padrao) {
        const int i = args.indexOf(nome);
        if (i < 0 || i + 1 >= args.size())
            return padrao;
        const QString valor = args.at(i + 1);
        args.remove(i, 2);
        return valor;
    };
    const QString socket = opcao(QStringLiteral("--socket"), {});
    const int repeticoes = opcao(QStringLiteral("--repeticoes"), QStringLiteral("7")).toInt();
    // --rastro: judged by what each start did (strace), not by its time.
    const bool rastro = args.removeAll(QStringLiteral("--rastro")) > 0;
    if (socket.isEmpty() || args.size() != 2 || repeticoes < 1)
        falha(QStringLiteral("uso: bench_partida --socket <mysql.sock> [--repeticoes 7 | --rastro] <banco>"));
    const QString banco = args.at(1);
    const QString conta = QStringLiteral("bench_partida");
    if (!ContaProgramas::bancoValido(banco))
        falha(QStringLiteral("nome de banco inválido: ") + banco);

    ConnectionParameters root;
    root.socket = socket;
    root.user = administradorDoSocket();
    DatabaseError erro;
    if (!Sql::open(QStringLiteral("root"), root, &erro))
        falha(erro.message);
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("root"));
    SqlQuery porta(db, QStringLiteral("select @@port"));
    if (!porta.exec() || !porta.next())
        falha(porta.error().message);
    const QString senha = criaConta(db, banco, conta);

    // The programs in a folder of their own, whose HOTEL.INI reaches banco over TCP as a workstation does.
    QTemporaryDir pasta;
    const QString bin = QCoreApplication::applicationDirPath();
    const QStringList programas{QStringLiteral("Administracao"), QStringLiteral("Operacao"), QStringLiteral("Mesaro")};
    for (const QString &programa : programas)
        if (!QFile::copy(bin + u'/' + programa, pasta.filePath(programa)))
            falha(QStringLiteral("sem ") + bin + u'/' + programa + QStringLiteral(": compile os programas"));
    IniFile ini(pasta.filePath(QStringLiteral("HOTEL.INI")));
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("HostName"), QStringLiteral("127.0.0.1"));
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("Porta"), porta.value(0).toString());
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("database"), banco);
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("User"), conta);
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("Password"), CodificaSenha(senha));

    Tela tela;
    // The programs' single-instance locks live in the session's runtime folder: one of the bench's
    // own, so a program running elsewhere on this machine does not stop the one measured.
    QTemporaryDir sessao;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), tela.nome());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), sessao.path());
    struct Medida {
        QString nome;
        QString caminho;
        std::vector<double> tempos;
        double mediana = 0;
        double proprio = 0;  // its own time after the splash (tempoProprioDaPartida)
    };
    std::vector<Medida> medidas{{QStringLiteral("janela Qt nua"), bin + QStringLiteral("/bench_janela_nua")},
                                {QStringLiteral("janela nua depois da abertura"), bin + QStringLiteral("/bench_janela_depois_da_abertura")}};
    for (const QString &programa : programas)
        medidas.push_back({programa, pasta.filePath(programa)});
    if (rastro) {
        std::vector<std::pair<QString, QString>> partidas;
        for (const Medida &m : medidas)
            if (&m != &medidas.front())  // the held window shows what the splash alone does
                partidas.emplace_back(m.nome, m.caminho);
        const int resultado = julgaRastros(tela, partidas, ambiente, porta.value(0).toInt());
        SqlQuery(db, QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(conta)).exec();
        return resultado;
    }
    for (Medida &m : medidas)
        mede(tela, m.caminho, ambiente);  // the first start reads the files from the disk
    // In turns, so that a change of the machine's load reaches every start alike.
    for (int i = 0; i < repeticoes; ++i)
        for (Medida &m : medidas)
            m.tempos.push_back(mede(tela, m.caminho, ambiente));
    const Medida &nua = medidas[0], &depoisDaAbertura = medidas[1];
    for (Medida &m : medidas) {
        m.mediana = mediana(m.tempos);
        m.proprio = MedicaoBench::tempoProprioDaPartida(m.tempos, depoisDaAbertura.tempos);
    }

    printf("Partida até a janela de acesso (mediana de %d, em turnos, Xvfb; o tempo próprio de cada programa é a menor das suas "
           "partidas menos a menor da janela nua mostrada depois da mesma abertura de 2 s, limite %s):\n",
           repeticoes, qPrintable(segundos(MedicaoBench::limiteDaPartida)));
    int resultado = 0;
    for (const Medida &m : medidas) {
        const bool programa = &m != &nua && &m != &depoisDaAbertura;
        const bool passa = !programa || m.proprio <= MedicaoBench::limiteDaPartida;
        printf("  %-30s %9s  menor %s", qPrintable(m.nome), qPrintable(segundos(m.mediana)),
               qPrintable(segundos(*std::min_element(m.tempos.begin(), m.tempos.end()))));
        if (programa)
            printf("  tempo próprio %s  %s", qPrintable(segundos(m.proprio)), passa ? "" : "ACIMA DO LIMITE");
        printf("\n");
        if (!passa)
            resultado = 1;
    }
    SqlQuery(db, QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(conta)).exec();
    return resultado;
}
