// Times the suite's operations on generated hotel histories of two sizes (tools/gera-historico),
// through the project's own code and, as the floor, the same statements through the bare client
// library. Run by hand (tools/bench does it on the project's server):
//   bench_historico --socket <mysql.sock> [--usuario root] [--repeticoes 15] <banco menor> <banco maior>
// The account must be allowed to switch the server's general log: the floor is what the
// project's run of the operation sent, read back from the log (statements with their values).
//
// Later operations go into the table operacoes(): a name and a function that builds what the
// operation needs (not timed) and returns the step that is timed. The floor of an operation
// that writes must not replay its writes: give such an operation its own floor statements.
#include "DataSetNavigator.h"
#include "PaginaHistorico.h"
#include "RelatorioLista.h"
#include "ReportPreview.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TdmzDados.h"
#include "TfmHospedes.h"
#include "TfmPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <mysql.h>
#include <vector>

namespace {

[[noreturn]] void falha(const QString &texto)
{
    fprintf(stderr, "erro: %s\n", qPrintable(texto));
    std::exit(1);
}

// A connection of the bare client library: statements run as text, every row fetched.
class ClienteNu {
public:
    ClienteNu(const ConnectionParameters &p) : m_mysql(mysql_init(nullptr))
    {
        mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!mysql_real_connect(m_mysql, nullptr, p.user.toUtf8().constData(), p.password.toUtf8().constData(),
                                p.database.toUtf8().constData(), 0, p.socket.toUtf8().constData(), CLIENT_MULTI_RESULTS))
            falha(QStringLiteral("cliente: %1").arg(QString::fromUtf8(mysql_error(m_mysql))));
    }
    ~ClienteNu() { mysql_close(m_mysql); }
    ClienteNu(const ClienteNu &) = delete;
    ClienteNu &operator=(const ClienteNu &) = delete;

    // Runs one statement and reads its rows; returns the first column of each row.
    QList<QByteArray> executa(const QByteArray &sql)
    {
        QList<QByteArray> primeiras;
        if (mysql_real_query(m_mysql, sql.constData(), sql.size()) != 0)
            falha(QStringLiteral("%1\n%2").arg(QString::fromUtf8(mysql_error(m_mysql)), QString::fromUtf8(sql)));
        do {
            if (MYSQL_RES *res = mysql_store_result(m_mysql)) {
                while (MYSQL_ROW linha = mysql_fetch_row(res)) {
                    const unsigned long *tamanhos = mysql_fetch_lengths(res);
                    primeiras << QByteArray(linha[0], int(tamanhos[0]));
                }
                mysql_free_result(res);
            }
        } while (mysql_next_result(m_mysql) == 0);
        return primeiras;
    }

private:
    MYSQL *m_mysql;
};

// What the operations need to know of one database.
struct Ambiente {
    QString rotulo;            // "1 ano", "10 anos"
    int idHospedeFrequente = 0;
    int estadiasDoFrequente = 0;
};

struct Operacao {
    const char *nome;
    std::function<std::function<void()>(const Ambiente &)> monta;
};

std::function<std::function<void()>(const Ambiente &)> pesquisaDeHospedes(const char *texto, bool contem)
{
    return [texto, contem](const Ambiente &) -> std::function<void()> {
        auto fm = std::make_shared<TfmPesquisa>();
        fm->MontaPesquisa(QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"), QStringLiteral("hospede"),
                          QStringLiteral("nome,documento"));
        fm->ComboBox1->setCurrentIndex(0);
        fm->CheckBox1->setChecked(contem);
        fm->Edit1->setText(QString::fromLatin1(texto));
        return [fm] { fm->Timer1Timer(); };
    };
}

std::function<std::function<void()>(const Ambiente &)> relatorio(void (*item)(QWidget *))
{
    return [item](const Ambiente &) -> std::function<void()> {
        return [item] {
            item(nullptr);
            ReportPreview::Recorder::install();  // drops the pages of the run
        };
    };
}

const std::vector<Operacao> &operacoes()
{
    static const std::vector<Operacao> lista = {
        {"pesquisa de hóspedes: nome começa com MARIA", pesquisaDeHospedes("MARIA", false)},
        {"pesquisa de hóspedes: nome contém SILVA", pesquisaDeHospedes("SILVA", true)},
        {"cadastro de hóspedes: abrir a janela",
         [](const Ambiente &) -> std::function<void()> { return [] { TfmHospedes form; }; }},
        {"cadastro de hóspedes: reabrir a lista",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmHospedes>();
             return [form] { form->abre(); };
         }},
        {"cadastro de hóspedes: próximo hóspede",
         [](const Ambiente &) -> std::function<void()> {
             auto form = std::make_shared<TfmHospedes>();
             return [form] { form->DBNavigator1->click(DataSetNavigator::Button::Next); };
         }},
        {"cadastro de hóspedes: histórico do mais frequente",
         [](const Ambiente &a) -> std::function<void()> {
             auto pagina = std::make_shared<PaginaHistorico>();
             return [pagina, id = a.idHospedeFrequente] { pagina->abre(id); };
         }},
        {"relatório de quartos ocupados", relatorio(RelatoriosLista::Ocupados)},
        {"relatório de veículos dos hospedados", relatorio(RelatoriosLista::Veiculos)},
    };
    return lista;
}

double mediana(std::vector<qint64> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2] / 1e6;
}

template <typename F>
double cronometra(int repeticoes, F &&passo)
{
    std::vector<qint64> tempos;
    QElapsedTimer relogio;
    for (int i = 0; i < repeticoes; ++i) {
        relogio.start();
        passo();
        tempos.push_back(relogio.nsecsElapsed());
    }
    return mediana(tempos);
}

long memoriaResidenteKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct Medida {
    double projeto = 0, piso = 0;
    int comandos = 0;
};

// The statements the project's connection sent while the step ran once.
QList<QByteArray> comandosDe(const std::function<void()> &passo, ClienteNu &admin, const QByteArray &conexao)
{
    admin.executa("set global general_log = 0");
    admin.executa("set global log_output = 'TABLE'");
    admin.executa("truncate table mysql.general_log");
    admin.executa("set global general_log = 1");
    passo();
    admin.executa("set global general_log = 0");
    return admin.executa("select argument from mysql.general_log where thread_id = " + conexao +
                         " and command_type in ('Query', 'Execute')");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto opcao = [&args](const char *nome, const QString &padrao) {
        const int i = args.indexOf(QString::fromLatin1(nome));
        if (i < 0 || i + 1 >= args.size())
            return padrao;
        const QString valor = args[i + 1];
        args.remove(i, 2);
        return valor;
    };
    ConnectionParameters conexao;
    conexao.socket = opcao("--socket", {});
    conexao.user = opcao("--usuario", QStringLiteral("root"));
    conexao.password = qEnvironmentVariable("MYSQL_PWD");
    const int repeticoes = qMax(3, opcao("--repeticoes", QStringLiteral("15")).toInt());
    if (conexao.socket.isEmpty() || args.size() != 2)
        falha(QStringLiteral("uso: bench_historico --socket <mysql.sock> [--usuario root] [--repeticoes 15] <banco menor> <banco maior>"));

    ScriptedMessages::install();
    ReportPreview::Recorder::install();
    TdmzDados dados;
    dados.LoginAtual = QStringLiteral("ADMIN");

    std::vector<std::vector<Medida>> medidas;
    std::vector<Ambiente> ambientes;
    std::vector<long> memorias;
    for (const QString &banco : args) {
        conexao.database = banco;
        DatabaseError erro;
        if (!Sql::open(QString::fromLatin1(ModuloDados::nomeConexao), conexao, &erro))
            falha(QStringLiteral("%1: %2").arg(banco, erro.message));
        DataSet::forgetTableDescriptions();
        dados.leConfiguracao();
        ClienteNu piso(conexao), admin(conexao);

        Ambiente a;
        const int dias = piso.executa("select datediff(max(entrada), min(entrada)) from hospedagem").value(0).toInt();
        const int anos = qMax(1, (dias + 180) / 365);
        a.rotulo = anos == 1 ? QStringLiteral("1 ano") : QStringLiteral("%1 anos").arg(anos);
        const QList<QByteArray> frequente = piso.executa(
            "select concat(idhospede, ' ', count(*)) from hospedagem group by idhospede order by count(*) desc limit 1");
        a.idHospedeFrequente = frequente.value(0).split(' ').value(0).toInt();
        a.estadiasDoFrequente = frequente.value(0).split(' ').value(1).toInt();
        printf("%s (%s): %s hospedagens, %s lançamentos, %s hóspedes; o mais frequente tem %d hospedagens\n", qPrintable(banco),
               qPrintable(a.rotulo), piso.executa("select count(*) from hospedagem").value(0).constData(),
               piso.executa("select count(*) from consumo").value(0).constData(),
               piso.executa("select count(*) from hospede").value(0).constData(), a.estadiasDoFrequente);
        fflush(stdout);

        SqlQuery id(dados.database(), QStringLiteral("select connection_id()"));
        if (!id.exec() || !id.next())
            falha(id.error().message);
        const QByteArray idConexao = id.value(0).toByteArray();

        std::vector<Medida> desteBanco;
        for (const Operacao &op : operacoes()) {
            const std::function<void()> passo = op.monta(a);
            passo();  // warm-up: caches and buffer pool
            const QList<QByteArray> comandos = comandosDe(passo, admin, idConexao);
            Medida m;
            m.comandos = int(comandos.size());
            m.projeto = cronometra(repeticoes, passo);
            m.piso = cronometra(repeticoes, [&] {
                for (const QByteArray &c : comandos)
                    piso.executa(c);
            });
            desteBanco.push_back(m);
        }
        medidas.push_back(desteBanco);
        ambientes.push_back(a);
        memorias.push_back(memoriaResidenteKiB());
    }

    // Columns padded in characters, not bytes (the names have accents).
    auto linha = [](const QStringList &celulas) {
        static const int larguras[] = {-50, -8, 11, 11, 7, 11, 8};
        QString texto;
        for (int i = 0; i < celulas.size(); ++i)
            texto += (larguras[i] < 0 ? celulas[i].leftJustified(-larguras[i]) : celulas[i].rightJustified(larguras[i])) + u' ';
        printf("%s\n", qPrintable(texto.trimmed()));
    };
    auto ms = [](double valor) { return QString::number(valor, 'f', 2) + QStringLiteral(" ms"); };
    printf("\n");
    linha({QStringLiteral("operação"), QStringLiteral("tamanho"), QStringLiteral("projeto"), QStringLiteral("piso"), QStringLiteral("razão"),
           QStringLiteral("crescimento"), QStringLiteral("comandos")});
    for (size_t i = 0; i < operacoes().size(); ++i) {
        for (size_t b = 0; b < medidas.size(); ++b) {
            const Medida &m = medidas[b][i];
            linha({b == 0 ? QString::fromUtf8(operacoes()[i].nome) : QString(), ambientes[b].rotulo, ms(m.projeto), ms(m.piso),
                   QString::number(m.piso > 0 ? m.projeto / m.piso : 0.0, 'f', 2),
                   b == 0 ? QString() : QString::number(m.projeto / medidas[0][i].projeto, 'f', 2), QString::number(m.comandos)});
        }
    }
    printf("\nmemória residente depois das operações: ");
    for (size_t b = 0; b < memorias.size(); ++b)
        printf("%s%s %.0f MiB", b ? ", " : "", qPrintable(ambientes[b].rotulo), memorias[b] / 1024.0);
    printf("\nmedianas de %d execuções\n", repeticoes);
    return 0;
}
