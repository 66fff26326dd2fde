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
#include "ChamadaDespertador.h"
#include "Clock.h"
#include "DataSet.h"
#include "LeituraCheckout.h"
#include "DataSetNavigator.h"
#include "PaginaHistorico.h"
#include "RelatorioLista.h"
#include "ReportPreview.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TdmzDados.h"
#include "TfmHospedes.h"
#include "TfmPesquisa.h"
#include "../../src/operacao/LeituraMapas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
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

    // Runs one statement and reads all its rows; returns the first column of each row.
    QList<QByteArray> executa(const QByteArray &sql)
    {
        QList<QByteArray> primeiras;
        for (const QList<QByteArray> &linha : linhas(sql))
            primeiras << linha.value(0);
        return primeiras;
    }
    QList<QList<QByteArray>> linhas(const QByteArray &sql)
    {
        QList<QList<QByteArray>> todas;
        if (mysql_real_query(m_mysql, sql.constData(), sql.size()) != 0)
            falha(QStringLiteral("%1\n%2").arg(QString::fromUtf8(mysql_error(m_mysql)), QString::fromUtf8(sql)));
        do {
            if (MYSQL_RES *res = mysql_store_result(m_mysql)) {
                const unsigned int colunas = mysql_num_fields(res);
                while (MYSQL_ROW linha = mysql_fetch_row(res)) {
                    const unsigned long *tamanhos = mysql_fetch_lengths(res);
                    QList<QByteArray> valores;
                    for (unsigned int c = 0; c < colunas; ++c)
                        valores << QByteArray(linha[c], int(tamanhos[c]));
                    todas << valores;
                }
                mysql_free_result(res);
            }
        } while (mysql_next_result(m_mysql) == 0);
        return todas;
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
        // What the platform adds to one statement: prepared, bound, read into a data set.
        {"um comando: um quarto pela chave",
         [](const Ambiente &) -> std::function<void()> {
             auto quarto = std::make_shared<DataSet>(ModuloDados::atual()->database(),
                                                     QStringLiteral("select * from quarto where idquarto = :pidquarto"));
             quarto->setParam(QStringLiteral("pidquarto"), 1);
             return [quarto] {
                 quarto->close();
                 quarto->open();
             };
         }},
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
        // What the check-out window reads when it opens: only the stay's own rows.
        {"check-out: abrir a conta de uma hospedagem",
         [](const Ambiente &) -> std::function<void()> {
             SqlQuery aberta(ModuloDados::atual()->database(),
                             QStringLiteral("select h.cnthospedagem from hospedagem h where h.status = 'A'\n"
                                            "order by (select count(*) from consumo c where c.cnthospedagem = h.cnthospedagem) desc limit 1"));
             if (!aberta.exec() || !aberta.next())
                 falha(QStringLiteral("nenhuma hospedagem aberta"));
             return [cnt = aberta.value(0).toInt()] {
                 if (!LeituraCheckout::Le(cnt, Clock::now(), 365))
                     falha(QStringLiteral("leitura do check-out"));
             };
         }},
        // The front desk's wake-up watch, every half second at every desk.
        {"despertador: chamadas devidas",
         [](const Ambiente &) -> std::function<void()> {
             return [] { ChamadaDespertador::proxima(ModuloDados::atual()->database(), Clock::now()); };
         }},
        // The front desk's two maps from today: the rows read and the codes marked in memory.
        {"mapa de reserva: 28 dias, todos os quartos",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto modelo = std::make_unique<ModeloMapa>();
                 const QDate hoje = QDate::currentDate();
                 modelo->define(hoje, 28, LeituraMapas::LinhasMapaReserva(ModuloDados::atual()->database(), hoje, 28));
             };
         }},
        {"mapa de hospedagens: 28 dias, TODOS",
         [](const Ambiente &) -> std::function<void()> {
             return [] {
                 auto modelo = std::make_unique<ModeloMapa>();
                 const QDateTime agora = QDateTime::currentDateTime();
                 auto [linhas, feriados] =
                     LeituraMapas::LinhasMapaHospedagem(ModuloDados::atual()->database(), QStringLiteral("TODOS"), agora, 27, false);
                 modelo->define(agora.date(), 28, std::move(linhas), feriados);
             };
         }},
    };
    return lista;
}

double mediana(std::vector<qint64> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2] / 1e6;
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
    QStringList inteiras;  // tables the statements read whole
};

// Tables of which a statement read more than a few thousand rows by a full scan or a full index
// scan, as the server's ANALYZE of the statement counts them (EXPLAIN alone shows a union's
// ranges as scans): what an index should spare, unless the operation reports on history.
QStringList tabelasLidasInteiras(ClienteNu &cliente, const QList<QByteArray> &comandos)
{
    QStringList tabelas;
    for (const QByteArray &comando : comandos) {
        if (!comando.trimmed().toLower().startsWith("select") && !comando.trimmed().startsWith("("))
            continue;
        for (const QList<QByteArray> &passo : cliente.linhas("analyze " + comando)) {
            // id, select_type, table, type, possible_keys, key, key_len, ref, rows, r_rows, ...
            const QString tabela = QString::fromUtf8(passo.value(2));
            if ((passo.value(3) == "ALL" || passo.value(3) == "index") && passo.value(9).toDouble() > 5000 &&
                !tabela.startsWith(u'<') && !tabelas.contains(tabela))
                tabelas << tabela;
        }
    }
    return tabelas;
}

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

    for (const QString &banco : args)
        if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_]{1,64}$")).match(banco).hasMatch())
            falha(QStringLiteral("nome de banco inválido: ") + banco);
    conexao.database = args[0];
    DatabaseError erro;
    if (!Sql::open(QString::fromLatin1(ModuloDados::nomeConexao), conexao, &erro))
        falha(QStringLiteral("%1: %2").arg(args[0], erro.message));
    SqlQuery id(dados.database(), QStringLiteral("select connection_id()"));
    if (!id.exec() || !id.next())
        falha(id.error().message);
    const QByteArray idConexao = id.value(0).toByteArray();
    // The project's one connection moves between the databases (names checked above), so the
    // sizes are timed in turns and a change of the machine's load reaches both alike.
    auto usa = [&](size_t b) {
        SqlQuery use(dados.database(), QStringLiteral("use `%1`").arg(args[int(b)]));
        if (!use.exec())
            falha(use.error().message);
        dados.leConfiguracao();
    };

    std::vector<std::unique_ptr<ClienteNu>> pisos;
    std::vector<Ambiente> ambientes;
    for (const QString &banco : args) {
        conexao.database = banco;
        pisos.push_back(std::make_unique<ClienteNu>(conexao));
        ClienteNu &piso = *pisos.back();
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
        ambientes.push_back(a);
    }
    fflush(stdout);
    ClienteNu &admin = *pisos.front();

    // Memory: every operation once per size, its forms freed after it, as a user would go round.
    std::vector<long> memorias;
    for (size_t b = 0; b < size_t(args.size()); ++b) {
        usa(b);
        for (const Operacao &op : operacoes())
            op.monta(ambientes[b])();
        memorias.push_back(memoriaResidenteKiB());
    }

    const size_t tamanhos = size_t(args.size());
    std::vector<std::vector<Medida>> medidas(tamanhos, std::vector<Medida>(operacoes().size()));
    for (size_t i = 0; i < operacoes().size(); ++i) {
        std::vector<std::function<void()>> passos;
        std::vector<QList<QByteArray>> comandos;
        for (size_t b = 0; b < tamanhos; ++b) {
            usa(b);
            passos.push_back(operacoes()[i].monta(ambientes[b]));
            passos[b]();  // warm-up: caches and buffer pool
            comandos.push_back(comandosDe(passos[b], admin, idConexao));
            medidas[b][i].comandos = int(comandos[b].size());
            medidas[b][i].inteiras = tabelasLidasInteiras(*pisos[b], comandos[b]);
        }
        std::vector<std::vector<qint64>> projeto(tamanhos), piso(tamanhos);
        QElapsedTimer relogio;
        for (int r = 0; r < repeticoes; ++r) {
            for (size_t b = 0; b < tamanhos; ++b) {
                usa(b);
                relogio.start();
                passos[b]();
                projeto[b].push_back(relogio.nsecsElapsed());
                relogio.start();
                for (const QByteArray &c : comandos[b])
                    pisos[b]->executa(c);
                piso[b].push_back(relogio.nsecsElapsed());
            }
        }
        for (size_t b = 0; b < tamanhos; ++b) {
            medidas[b][i].projeto = mediana(projeto[b]);
            medidas[b][i].piso = mediana(piso[b]);
        }
    }

    // Columns padded in characters, not bytes (the names have accents).
    auto linha = [](const QStringList &celulas) {
        static const int larguras[] = {-50, -8, 11, 11, 7, 11, 8, -1};
        QString texto;
        for (int i = 0; i < celulas.size(); ++i)
            texto += (larguras[i] < 0 ? celulas[i].leftJustified(-larguras[i]) : celulas[i].rightJustified(larguras[i])) + u' ';
        while (texto.endsWith(u' '))
            texto.chop(1);
        printf("%s\n", qPrintable(texto));
    };
    auto ms = [](double valor) { return QString::number(valor, 'f', 2) + QStringLiteral(" ms"); };
    printf("\n");
    linha({QStringLiteral("operação"), QStringLiteral("tamanho"), QStringLiteral("projeto"), QStringLiteral("piso"), QStringLiteral("razão"),
           QStringLiteral("crescimento"), QStringLiteral("comandos"), QStringLiteral("lê inteira")});
    for (size_t i = 0; i < operacoes().size(); ++i) {
        for (size_t b = 0; b < medidas.size(); ++b) {
            const Medida &m = medidas[b][i];
            linha({b == 0 ? QString::fromUtf8(operacoes()[i].nome) : QString(), ambientes[b].rotulo, ms(m.projeto), ms(m.piso),
                   QString::number(m.piso > 0 ? m.projeto / m.piso : 0.0, 'f', 2),
                   b == 0 ? QString() : QString::number(m.projeto / medidas[0][i].projeto, 'f', 2), QString::number(m.comandos),
                   m.inteiras.join(u',')});
        }
    }
    printf("\nmemória residente depois de cada operação uma vez: ");
    for (size_t b = 0; b < memorias.size(); ++b)
        printf("%s%s %.0f MiB", b ? ", " : "", qPrintable(ambientes[b].rotulo), memorias[b] / 1024.0);
    printf("\nmedianas de %d execuções\n", repeticoes);
    return 0;
}
