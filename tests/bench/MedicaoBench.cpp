// The runner shared by the benchmark programs: the project's connection and the bare client's
// on two databases, the statements of each operation read back from the server's general log
// (the account must be allowed to switch it), medians of the project and of the floor, and the table.
#include "MedicaoBench.h"
#include "AdministradorSocket.h"
#include "EstacoesSimuladas.h"
#include "RodadaComandos.h"
#include "CoberturaComandos.h"
#include "SomasTabelas.h"
#include "JulgamentoMedicao.h"
#include "ContagemInstrucoes.h"
#include "CronometroSql.h"
#include "LinhasLidas.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTemporaryFile>

#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include "inicio/ModuloDados.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mysql.h>

namespace MedicaoBench {

namespace {

struct Desfazer {
    QString banco, sql;
    QVariantList valores;
};
std::vector<Desfazer> &aDesfazer()
{
    static std::vector<Desfazer> lista;
    return lista;
}

std::vector<std::function<QString()>> &restauracoesDasMarcas()
{
    static std::vector<std::function<QString()>> lista;
    return lista;
}

// Runs what build functions committed backwards, each on its database, and puts back the lost-answer
// marks; returns the first error.
QString desfazTudo()
{
    QString erro;
    auto &lista = aDesfazer();
    while (!lista.empty()) {
        const Desfazer d = lista.back();
        lista.pop_back();
        QSqlDatabase db = ModuloDados::atual()->database();
        SqlQuery use(db, QStringLiteral("use `%1`").arg(d.banco));
        SqlQuery q(db, d.sql);
        for (int i = 0; i < d.valores.size(); ++i)
            q.bind(QStringLiteral("p%1").arg(i), d.valores[i]);
        if ((!use.exec() || !q.exec()) && erro.isEmpty())
            erro = d.sql;
    }
    if (const QString marcas = restauraMarcasDeGravacao(); erro.isEmpty())
        erro = marcas;
    return erro;
}

} // namespace

void guardaMarcasDeGravacao(ClienteNu &piso)
{
    piso.executa("create temporary table marcas_do_inicio as select * from gravacaoconfirmada");
    restauracoesDasMarcas().push_back([&piso]() -> QString {
        QString erro;
        for (const QByteArray &sql : {QByteArray("delete g from gravacaoconfirmada g left join marcas_do_inicio m on m.estacao = g.estacao "
                                                 "where m.estacao is null"),
                                      QByteArray("replace into gravacaoconfirmada select * from marcas_do_inicio"),
                                      QByteArray("drop temporary table marcas_do_inicio")})
            if (!piso.tenta(sql, &erro))
                return erro + u'\n' + QString::fromUtf8(sql);
        return {};
    });
}

QString restauraMarcasDeGravacao()
{
    QString erro;
    auto &lista = restauracoesDasMarcas();
    while (!lista.empty()) {
        const QString deste = lista.back()();
        lista.pop_back();
        if (erro.isEmpty())
            erro = deste;
    }
    return erro;
}

void desfazAoFim(const QString &sql, const QVariantList &valores)
{
    SqlQuery banco(ModuloDados::atual()->database(), QStringLiteral("select database()"));
    if (!banco.exec() || !banco.next())
        falha(banco.error().message);
    aDesfazer().push_back({banco.value(0).toString(), sql, valores});
}

namespace {
const char *&passoEmCurso()
{
    static const char *nome = nullptr;
    return nome;
}
} // namespace

void emPasso(const char *nome) { passoEmCurso() = nome; }

[[noreturn]] void falha(const QString &texto)
{
    if (const char *passo = passoEmCurso())
        fprintf(stderr, "erro no passo \"%s\": %s\n", passo, qPrintable(texto));
    else
        fprintf(stderr, "erro: %s\n", qPrintable(texto));
    desfazTudo();
    std::exit(1);
}

namespace {

// The main windows the bench keeps, each with its grids' models (found once: the step that
// switches between them is timed).
struct JanelaDoBench {
    QPointer<QWidget> janela;
    QList<QPointer<QAbstractItemModel>> modelos;
};
std::vector<JanelaDoBench> &janelasDoBench()
{
    static std::vector<JanelaDoBench> janelas;
    return janelas;
}

} // namespace

void soEstaJanela(QWidget *janela)
{
    auto &janelas = janelasDoBench();
    janelas.erase(std::remove_if(janelas.begin(), janelas.end(), [](const JanelaDoBench &j) { return j.janela.isNull(); }),
                  janelas.end());
    if (std::none_of(janelas.begin(), janelas.end(), [janela](const JanelaDoBench &j) { return j.janela == janela; })) {
        JanelaDoBench nova{janela, {}};
        for (QAbstractItemView *grade : janela->findChildren<QAbstractItemView *>())
            if (grade->model())
                nova.modelos << grade->model();
        janelas.push_back(nova);
    }
    for (const JanelaDoBench &j : janelas)
        for (const QPointer<QAbstractItemModel> &modelo : j.modelos)
            if (modelo)
                modelo->blockSignals(j.janela != janela);
}

QString loginDoMaiorLivro(QSqlDatabase banco)
{
    SqlQuery maior(banco, QStringLiteral("select login from caixa group by login order by count(*) desc limit 1"));
    if (!maior.exec() || !maior.next())
        falha(QStringLiteral("nenhum caixa aberto"));
    return maior.value(0).toString();
}

ClienteNu::ClienteNu(const ConnectionParameters &p) : m_mysql(mysql_init(nullptr))
{
    mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m_mysql, nullptr, p.user.toUtf8().constData(), p.password.toUtf8().constData(),
                            p.database.toUtf8().constData(), 0, p.socket.toUtf8().constData(), CLIENT_MULTI_RESULTS))
        falha(QStringLiteral("cliente: %1").arg(QString::fromUtf8(mysql_error(m_mysql))));
}

ClienteNu::~ClienteNu()
{
    for (MYSQL_STMT *stmt : std::as_const(m_preparados))
        mysql_stmt_close(stmt);
    mysql_close(m_mysql);
}

void ClienteNu::executaPreparado(const QByteArray &sql)
{
    MYSQL_STMT *&stmt = m_preparados[sql];
    if (!stmt) {
        stmt = mysql_stmt_init(m_mysql);
        if (mysql_stmt_prepare(stmt, sql.constData(), sql.size()) != 0)
            falha(QStringLiteral("%1\n%2").arg(QString::fromUtf8(mysql_stmt_error(stmt)), QString::fromUtf8(sql)));
    }
    if (mysql_stmt_execute(stmt) != 0 || mysql_stmt_store_result(stmt) != 0)
        falha(QStringLiteral("%1\n%2").arg(QString::fromUtf8(mysql_stmt_error(stmt)), QString::fromUtf8(sql)));
    mysql_stmt_free_result(stmt);
}

const QHash<QString, QString> &ClienteNu::visoes()
{
    if (!m_visoes) {
        m_visoes.emplace();
        for (const QList<QByteArray> &v : linhas("select lower(table_name), view_definition from information_schema.views where table_schema = database()"))
            m_visoes->insert(QString::fromUtf8(v.value(0)), QString::fromUtf8(v.value(1)));
    }
    return *m_visoes;
}

QList<QByteArray> ClienteNu::executa(const QByteArray &sql)
{
    QList<QByteArray> primeiras;
    for (const QList<QByteArray> &linha : linhas(sql))
        primeiras << linha.value(0);
    return primeiras;
}

QList<QList<QByteArray>> ClienteNu::linhas(const QByteArray &sql)
{
    QString erro;
    const auto todas = tenta(sql, &erro);
    if (!todas)
        falha(QStringLiteral("%1\n%2").arg(erro, QString::fromUtf8(sql)));
    return *todas;
}

std::optional<QList<QList<QByteArray>>> ClienteNu::tenta(const QByteArray &sql, QString *erro)
{
    QList<QList<QByteArray>> todas;
    if (mysql_real_query(m_mysql, sql.constData(), sql.size()) != 0) {
        *erro = QString::fromUtf8(mysql_error(m_mysql));
        return std::nullopt;
    }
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

namespace {

// The tables a statement names with the name each goes by in it (its alias, or its own name).
// Words (a quoted name is always a name), dots, commas and brackets: a table follows from, join,
// straight_join, update, and each comma of a list of tables, also after an index hint or a derived
// table; a bracket right after one of those opens a bracketed join (a view's definition writes
// "from (`regmesa` `c` join `mesa` `a` on ...)"), unless a select follows.
QList<std::pair<QString, QString>> tabelasDe(const QString &comando)
{
    static const QRegularExpression simbolo(QStringLiteral(R"(`([^`]+)`|(\w+)|([.,()]))"));
    static const QStringList naoSaoNomes{
        QStringLiteral("where"), QStringLiteral("on"), QStringLiteral("using"), QStringLiteral("join"), QStringLiteral("straight_join"),
        QStringLiteral("inner"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("outer"), QStringLiteral("cross"),
        QStringLiteral("natural"), QStringLiteral("force"), QStringLiteral("use"), QStringLiteral("ignore"), QStringLiteral("group"),
        QStringLiteral("order"), QStringLiteral("limit"), QStringLiteral("having"), QStringLiteral("union"), QStringLiteral("for"),
        QStringLiteral("lock"), QStringLiteral("set"), QStringLiteral("window"), QStringLiteral("select"), QStringLiteral("from"),
        QStringLiteral("update"), QStringLiteral("as")};
    // Words after which the list of tables of that bracket's level has ended.
    static const QStringList fimDaLista{QStringLiteral("where"), QStringLiteral("group"), QStringLiteral("order"), QStringLiteral("limit"),
                                        QStringLiteral("having"), QStringLiteral("union"), QStringLiteral("set"), QStringLiteral("window"),
                                        QStringLiteral("for"), QStringLiteral("lock"), QStringLiteral("select")};
    struct Simbolo {
        QString texto;
        bool nome;
    };
    QList<Simbolo> s;
    for (auto it = simbolo.globalMatch(comando); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.hasCaptured(1))
            s << Simbolo{m.captured(1), true};
        else if (m.hasCaptured(2))
            s << Simbolo{m.captured(2), !naoSaoNomes.contains(m.captured(2).toLower())};
        else
            s << Simbolo{m.captured(3), false};
    }
    auto e = [&s](qsizetype i, const char *texto) { return i < s.size() && s[i].texto.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0; };
    QList<std::pair<QString, QString>> tabelas;
    QList<bool> naLista{false};  // per bracket level: inside a list of tables
    bool esperaTabela = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (e(i, "(")) {
            naLista << esperaTabela;
            continue;  // a bracketed join keeps waiting for its first table
        }
        if (e(i, ")")) {
            if (naLista.size() > 1)
                naLista.removeLast();
            esperaTabela = false;
            continue;
        }
        if (e(i, "from") || e(i, "join") || e(i, "straight_join") || e(i, "update")) {
            naLista.last() = true;
            esperaTabela = true;
            continue;
        }
        if (e(i, ",")) {
            esperaTabela = naLista.last();
            continue;
        }
        if (!s[i].nome) {
            if (fimDaLista.contains(s[i].texto.toLower()))
                naLista.last() = false;
            esperaTabela = false;
            continue;
        }
        if (!esperaTabela)
            continue;
        esperaTabela = false;
        QString tabela = s[i].texto;
        if (e(i + 1, ".") && i + 2 < s.size() && s[i + 2].nome) {  // banco.tabela
            tabela = s[i + 2].texto;
            i += 2;
        }
        if (e(i + 1, "as"))
            ++i;
        if (i + 1 < s.size() && s[i + 1].nome)
            tabelas.append({tabela, s[++i].texto});
        else
            tabelas.append({tabela, tabela});
    }
    return tabelas;
}

QString tabelaDoApelidoNoNivel(const QString &comando, const QString &apelido, const QHash<QString, QString> &visoes, int nivel)
{
    const QList<std::pair<QString, QString>> tabelas = tabelasDe(comando);
    for (const auto &[tabela, nome] : tabelas)
        if (nome.compare(apelido, Qt::CaseInsensitive) == 0)
            return tabela;
    // A view the server merged into the statement: its tables are named by the view's own aliases.
    if (nivel < 4)
        for (const auto &[tabela, nome] : tabelas)
            if (const QString definicao = visoes.value(tabela.toLower()); !definicao.isEmpty())
                if (const QString achada = tabelaDoApelidoNoNivel(definicao, apelido, visoes, nivel + 1); !achada.isEmpty())
                    return achada;
    return {};
}

} // namespace

QString tabelaDoApelido(const QString &comando, const QString &apelido, const QHash<QString, QString> &visoes)
{
    const QString tabela = tabelaDoApelidoNoNivel(comando, apelido, visoes, 0);
    return tabela.isEmpty() ? apelido : tabela;
}

namespace {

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

std::vector<QMap<QByteArray, QByteArray>> &somasIniciais()
{
    static std::vector<QMap<QByteArray, QByteArray>> somas;
    return somas;
}

} // namespace

void guardaHistorico(ClienteNu &piso)
{
    somasIniciais().push_back(somasDasTabelas(piso));
    guardaMarcasDeGravacao(piso);
}

QStringList historicosMudados(const std::vector<ClienteNu *> &pisos)
{
    QStringList mudaram;
    if (const QString erro = restauraMarcasDeGravacao(); !erro.isEmpty())
        mudaram << QStringLiteral("gravacaoconfirmada (") + erro + u')';
    for (size_t b = 0; b < pisos.size() && b < somasIniciais().size(); ++b)
        mudaram << tabelasMudadas(somasIniciais()[b], somasDasTabelas(*pisos[b]));
    somasIniciais().clear();
    return mudaram;
}

TempoDoPasso cronometra(const std::function<void()> &passo, const QList<QByteArray> &pedemTudo)
{
    TempoDoPasso tempo;
    if (pedemTudo.isEmpty()) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        tempo.total = relogio.nsecsElapsed();
        return tempo;
    }
    // The general log gave the statements with their values, the connection gives them with "?":
    // both are compared without values. Each text is looked at once (not timed again).
    QSet<QString> textos;
    for (const QByteArray &c : pedemTudo)
        textos.insert(semValores(QString::fromUtf8(c)));
    QHash<QString, bool> ehPedido;

    Sql::setStatementTimer([&](const QString &sql, qint64 ns) {
        auto it = ehPedido.find(sql);
        if (it == ehPedido.end())
            it = ehPedido.insert(sql, textos.contains(semValores(sql)));
        if (*it) {
            tempo.pedeTudo += ns;
            ++tempo.comandosPedidos;
        }
    });
    const auto semCronometro = qScopeGuard([] { Sql::setStatementTimer({}); });
    QElapsedTimer relogio;
    relogio.start();
    passo();
    tempo.total = relogio.nsecsElapsed();
    if (tempo.comandosPedidos != int(pedemTudo.size()))
        falha(QStringLiteral("o passo enviou %1 dos %2 comandos que leem tudo a pedido da tela que o log do servidor mostrou")
                  .arg(tempo.comandosPedidos)
                  .arg(pedemTudo.size()));
    return tempo;
}

QList<QByteArray> comandosDe(const std::function<void()> &passo, ClienteNu &admin, QSqlDatabase banco, const QByteArray &conexao)
{
    admin.executa("set global general_log = 0");
    admin.executa("set global log_output = 'TABLE'");
    admin.executa("truncate table mysql.general_log");
    admin.executa("set global general_log = 1");
    Sql::forgetPreparedStatements(banco);
    passo();
    admin.executa("set global general_log = 0");
    Sql::forgetPreparedStatements(banco);
    return admin.executa("select argument from mysql.general_log where thread_id = " + conexao +
                         " and command_type in ('Query', 'Execute')");
}

AnalisePasso analisaPasso(const std::function<void()> &passo, ClienteNu &admin, ClienteNu &piso, QSqlDatabase banco,
                          const QByteArray &conexao)
{
    AnalisePasso a;
    a.comandos = comandosDe(passo, admin, banco, conexao);
    for (const QByteArray &comando : std::as_const(a.comandos)) {
        const bool pedeTudo = !motivoDeLerTudo(semValores(QString::fromUtf8(comando))).isEmpty();
        if (pedeTudo) {
            a.pedemTudo << comando;
            a.linhasPedidas += int(piso.linhas(comando).size());
        }
        if (!comando.trimmed().toLower().startsWith("select") && !comando.trimmed().startsWith("(")) {
            // Run in order, so that a scratch table of the connection exists for the reads that follow.
            piso.executa(comando);
            continue;
        }
        // Tables of which a statement read more than a few thousand rows by a full scan or a full
        // index scan, as the server's ANALYZE counts them (EXPLAIN alone shows a union's ranges as
        // scans): what an index should spare, unless the operation reports on history.
        for (const QList<QByteArray> &etapa : piso.linhas("analyze " + comando)) {
            // id, select_type, table, type, possible_keys, key, key_len, ref, rows, r_rows, ...
            const QString apelido = QString::fromUtf8(etapa.value(2));
            if ((etapa.value(3) == "ALL" || etapa.value(3) == "index") && etapa.value(9).toDouble() > 5000 &&
                !apelido.startsWith(u'<')) {
                const QString tabela = tabelaDoApelido(QString::fromUtf8(comando), apelido, piso.visoes());
                if (!a.inteiras.contains(tabela))
                    a.inteiras << tabela;
                if (!pedeTudo && !a.inteirasSemMotivo.contains(tabela))
                    a.inteirasSemMotivo << tabela;
            }
        }
        // Rows read, as the statement run counts them: a plan that walks a growing past shows here
        // whatever the time its report spends laying its rows out. A statement whose screen asks for
        // all is excused for the rows it asks for, not for a plan that reads beyond them.
        const QMap<QString, double> lidas = linhasLidas(
            QJsonDocument::fromJson(piso.linhas("analyze format=json " + comando).value(0).value(0)).object(), QString::fromUtf8(comando), piso.visoes());
        const QString texto = semValores(QString::fromUtf8(comando));
        if (!pedeTudo) {
            QMap<QString, double> &doComando = a.linhasLidas[texto];
            for (auto it = lidas.cbegin(); it != lidas.cend(); ++it)
                doComando[it.key()] += it.value();
            continue;
        }
        LidasDoPedido &doPedido = a.lidasDosPedidos[texto];
        doPedido.lidas += lidasJulgadas(lidas);
        doPedido.pedidas += linhasPedidasPor(piso, comando);
    }
    return a;
}

Ambiente ambienteDe(ClienteNu &piso)
{
    Ambiente a;
    const int dias = piso.executa("select datediff(max(entrada), min(entrada)) from hospedagem").value(0).toInt();
    const int anos = qMax(1, (dias + 180) / 365);
    a.rotulo = anos == 1 ? QStringLiteral("1 ano") : QStringLiteral("%1 anos").arg(anos);
    const QList<QByteArray> frequente = piso.executa(
        "select concat(idhospede, ' ', count(*)) from hospedagem group by idhospede order by count(*) desc, idhospede limit 1");
    a.idHospedeFrequente = frequente.value(0).split(' ').value(0).toInt();
    a.estadiasDoFrequente = frequente.value(0).split(' ').value(1).toInt();
    return a;
}

std::vector<std::vector<Medida>> medeOperacoes(const Rodada &r, const std::vector<Operacao> &operacoes, int repeticoes)
{
    const size_t tamanhos = r.clientes.size();
    std::vector<std::vector<Medida>> medidas(tamanhos, std::vector<Medida>(operacoes.size()));
    for (size_t i = 0; i < operacoes.size(); ++i) {
        emPasso(operacoes[i].nome);
        std::vector<std::function<void()>> passos;
        for (size_t b = 0; b < tamanhos; ++b) {
            r.usa(b);
            passos.push_back(operacoes[i].monta(r.ambientes[b]));
            passos[b]();  // warm-up: caches and buffer pool
            medidas[b][i].analise = analisaPasso(passos[b], *r.admin, *r.clientes[b], r.banco, r.idConexao);
        }
        std::vector<std::vector<qint64>> projeto(tamanhos), piso(tamanhos), pedeTudo(tamanhos), resto(tamanhos);
        QElapsedTimer relogio;
        for (int vez = 0; vez < repeticoes; ++vez) {
            for (size_t b = 0; b < tamanhos; ++b) {
                r.usa(b);
                const AnalisePasso &analise = medidas[b][i].analise;
                const TempoDoPasso tempo = cronometra(passos[b], analise.pedemTudo);
                projeto[b].push_back(tempo.total);
                pedeTudo[b].push_back(tempo.pedeTudo);
                resto[b].push_back(tempo.total - tempo.pedeTudo);
                relogio.start();
                for (const QByteArray &c : analise.comandos)
                    r.clientes[b]->executa(c);
                piso[b].push_back(relogio.nsecsElapsed());
            }
        }
        for (size_t b = 0; b < tamanhos; ++b) {
            medidas[b][i].projeto = mediana(projeto[b]);
            medidas[b][i].piso = mediana(piso[b]);
            medidas[b][i].pedeTudo = mediana(pedeTudo[b]);
            medidas[b][i].resto = mediana(resto[b]);
        }
    }
    emPasso(nullptr);
    return medidas;
}

namespace {
// Rows the server has sent the connection since it opened.
qint64 linhasEnviadasAte(QSqlDatabase banco)
{
    SqlQuery q(banco, QStringLiteral("select variable_value from information_schema.session_status where variable_name = 'ROWS_SENT'"));
    if (!q.exec() || !q.next())
        falha(q.error().message);
    return q.value(0).toLongLong();
}
} // namespace

void contaInstrucoes(const Rodada &r, const std::vector<Operacao> &operacoes, const QString &arquivo, size_t tamanho)
{
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Text))
        falha(QStringLiteral("não grava ") + arquivo);
    r.usa(0);
    for (size_t i = 0; i < operacoes.size(); ++i) {
        emPasso(operacoes[i].nome);
        const std::function<void()> passo = operacoes[i].monta(r.ambientes[0]);
        passo();  // caches and prepared statements: the second run is as a third
        const qint64 antes = linhasEnviadasAte(r.banco);
        const qint64 instrucoes = instrucoesDe(passo);
        // Less the row that told how many there were before.
        const qint64 enviadas = linhasEnviadasAte(r.banco) - antes - 1;
        saida.write(QStringLiteral("%1\t%2\t%3\t%4\n").arg(i).arg(tamanho).arg(instrucoes).arg(enviadas).toUtf8());
        saida.flush();
    }
    emPasso(nullptr);
}

void leInstrucoes(const QStringList &arquivos, std::vector<std::vector<Medida>> &medidas)
{
    std::vector<std::vector<bool>> contadas(medidas.size(), std::vector<bool>(medidas.front().size()));
    for (const QString &arquivo : arquivos) {
        QFile entrada(arquivo);
        if (!entrada.open(QIODevice::ReadOnly | QIODevice::Text))
            falha(QStringLiteral("não lê ") + arquivo);
        for (const QByteArray &linha : entrada.readAll().split('\n')) {
            const QList<QByteArray> campos = linha.split('\t');
            if (campos.size() != 4)
                continue;
            const size_t i = campos[0].toULong(), b = campos[1].toULong();
            if (b >= medidas.size() || i >= medidas[b].size() || contadas[b][i])
                falha(QStringLiteral("contagem de instruções de outra rodada: ") + QString::fromUtf8(linha));
            medidas[b][i].instrucoes = campos[2].toLongLong();
            medidas[b][i].linhasEnviadas = campos[3].toLongLong();
            contadas[b][i] = true;
        }
    }
    for (size_t b = 0; b < contadas.size(); ++b) {
        const auto faltam = std::count(contadas[b].cbegin(), contadas[b].cend(), false);
        if (faltam > 0)
            falha(QStringLiteral("a contagem de instruções do %1º histórico não tem %2 de %3 passos").arg(b + 1).arg(faltam).arg(contadas[b].size()));
    }
}

namespace {
MedidaJulgada julgada(const Medida &m)
{
    return MedidaJulgada{m.projeto,
                         m.piso,
                         m.pedeTudo,
                         m.resto,
                         m.analise.linhasPedidas,
                         int(m.analise.comandos.size()),
                         double(m.instrucoes),
                         double(m.linhasEnviadas)};
}
} // namespace

QStringList julgaMedidas(const std::vector<Operacao> &operacoes, const std::vector<std::vector<Medida>> &medidas)
{
    QStringList linhas;
    for (size_t i = 0; i < operacoes.size(); ++i) {
        // The smaller history against the larger.
        const Medida &menor = medidas[0][i], &maior = medidas[1][i];
        Julgada j{julgada(menor), julgada(maior), {}, menor.analise.linhasLidas, maior.analise.linhasLidas,
                  menor.analise.lidasDosPedidos, maior.analise.lidasDosPedidos};
        for (const std::vector<Medida> &tamanho : medidas) {
            for (const QString &tabela : tamanho[i].analise.inteirasSemMotivo)
                if (!j.inteirasSemMotivo.contains(tabela))
                    j.inteirasSemMotivo << tabela;
        }
        QStringList falhas = julgaOperacao(j);
        // The smaller history's rooms halved (--metade): the same step's work, statements and rows read at half the rows.
        if (medidas.size() > 2) {
            const Medida &metade = medidas[2][i];
            const Julgada dobro{julgada(metade), julgada(menor), {}, metade.analise.linhasLidas, menor.analise.linhasLidas,
                                metade.analise.lidasDosPedidos, menor.analise.lidasDosPedidos};
            for (const QString &falha : julgaComODobroDosQuartos(dobro, operacoes[i].segueOsQuartosDeHoje))
                falhas << QStringLiteral("com o dobro dos quartos: ") + falha;
        }
        if (!falhas.isEmpty())
            linhas << QString::fromUtf8(operacoes[i].nome) + QStringLiteral(": ") + falhas.join(QStringLiteral("; "));
    }
    return linhas;
}

// The plans judged are those of the statistics a server keeps of each history as it is: analysed
// when the run starts (a history generated, or left as found by an earlier run) and kept until it
// ends. The server recalculates a table's statistics once a tenth of its rows changed, and the
// scripts' purges, rolled back, did that midway: the ten-year plan of the month's settled stays,
// left to the server, then flipped from each room's whole past to the month's stays.
void fixaEstatisticas(ClienteNu &admin, const QStringList &bancos)
{
    if (admin.executa("select @@global.innodb_stats_auto_recalc").value(0) == "1")
        aDesfazer().push_back({bancos.front(), QStringLiteral("set global innodb_stats_auto_recalc = 1"), {}});
    admin.executa("set global innodb_stats_auto_recalc = 0");
    for (const QString &banco : bancos) {
        const QList<QByteArray> tabelas = admin.executa(
            "select concat('`', table_schema, '`.`', table_name, '`') from information_schema.tables where table_schema = '" +
            banco.toUtf8() + "' and table_type = 'BASE TABLE'");
        admin.linhas("analyze table " + tabelas.join(", "));
    }
}

namespace {

int mede(const char *programa, QStringList args, ModuloDados &dados, const std::vector<Operacao> &todas,
         const std::vector<Operacao> &roteiro, std::vector<std::unique_ptr<ClienteNu>> &pisos)
{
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
    conexao.user = opcao("--usuario", administradorDoSocket());
    conexao.password = qEnvironmentVariable("MYSQL_PWD");
    const int repeticoes = qMax(1, opcao("--repeticoes", QStringLiteral("15")).toInt());
    const bool rodadaDeComandos = args.removeAll(QStringLiteral("--comandos")) > 0;
    // The same program run again under callgrind by the timed run, once for each history (the n-th
    // of those given, --tamanho n): it only counts each step's instructions on that one.
    const QString arquivoInstrucoes = opcao("--instrucoes", {});
    const QString tamanhoContado = opcao("--tamanho", {});
    const QString arquivoEnviados = opcao("--enviados", {});
    const QString arquivoComValores = opcao("--com-valores", {});
    // --cobertura <arquivo>: the statements of the sources against those the programs' statement
    // runs wrote to the file (--enviados); no database needed.
    if (const QString cobertura = opcao("--cobertura", {}); !cobertura.isEmpty()) {
        QFile arquivo(cobertura);
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            falha(QStringLiteral("não lê ") + cobertura);
        const QStringList enviados = QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const QString fontes = QStringLiteral(HOTEL_FONTES);
        imprimeCobertura(comandosDasFontes(fontes), enviados, fontes);
        // A listed text that no program sent any more is a statement the code changed: it is judged
        // as any other now, and the run fails until the list follows it.
        const QStringList semPasso = listadosSemPasso(enviados);
        for (const QString &listado : semPasso)
            printf("\nFALHA: lê tudo a pedido da tela, mas nenhum passo o enviou: %s\n", qPrintable(listado));
        return semPasso.isEmpty() ? 0 : 1;
    }
    // --metade <banco>: a history like the smaller one with half its rooms (the same period, half
    // the rows): the timed run counts each step's instructions on it too, and both runs judge its
    // statements and rows read, against the smaller's.
    const QString metade = opcao("--metade", {});
    const QStringList estacoes = opcao("--estacoes", {}).split(u',', Qt::SkipEmptyParts);
    const int segundos = qMax(1, opcao("--segundos", QStringLiteral("20")).toInt());
    // --so <parte do nome>: only those operations and steps of the script (to profile one of them).
    const QString so = opcao("--so", {});
    auto soAs = [&so](const std::vector<Operacao> &lista) {
        std::vector<Operacao> escolhidas;
        for (const Operacao &op : lista)
            if (QString::fromUtf8(op.nome).contains(so))
                escolhidas.push_back(op);
        return escolhidas;
    };
    const std::vector<Operacao> operacoes = soAs(todas);
    if (conexao.socket.isEmpty() || args.size() != 2)
        falha(QStringLiteral("uso: ") + QString::fromLatin1(programa) + QStringLiteral(" --socket <mysql.sock> [--usuario <conta>] [--so <nome>] (--metade <banco> [--repeticoes 15 | --comandos] | --estacoes 10,50,100 [--segundos 20])"
                                                                           " <banco menor> <banco maior>"));

    // Both runs judge the three histories: without the half, work and statements that grow with a
    // month's rows (the same at one year and at three) would pass unseen.
    if (estacoes.isEmpty()) {
        if (metade.isEmpty())
            falha(QStringLiteral("falta --metade <banco>: as rodadas julgam também o histórico menor com a metade dos quartos"));
        args << metade;
    }
    for (const QString &banco : args)
        if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_]{1,64}$")).match(banco).hasMatch())
            falha(QStringLiteral("nome de banco inválido: ") + banco);
    if (!arquivoInstrucoes.isEmpty()) {
        bool numero = false;
        const int tamanho = tamanhoContado.toInt(&numero);
        if (!numero || tamanho < 0 || tamanho >= args.size())
            falha(QStringLiteral("--instrucoes conta um histórico dos dados: --tamanho 0 a %1").arg(args.size() - 1));
        args = QStringList{args[tamanho]};
    }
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

    std::vector<Ambiente> ambientes;
    for (const QString &banco : args) {
        conexao.database = banco;
        pisos.push_back(std::make_unique<ClienteNu>(conexao));
        ClienteNu &piso = *pisos.back();
        guardaHistorico(piso);
        // Windows write their audit rows as they open (the program's start, a viewer): the timed
        // runs open them many times, and those rows go when the program ends.
        aDesfazer().push_back({banco, QStringLiteral("delete from anormal where idanormal > :p0"),
                               {piso.executa("select coalesce(max(idanormal), 0) from anormal").value(0).toLongLong()}});
        Ambiente a = ambienteDe(piso);
        if (pisos.size() == 3)
            a.rotulo += QStringLiteral(", %1 quartos").arg(QString::fromUtf8(piso.executa("select count(*) from quarto").value(0)));
        if (arquivoInstrucoes.isEmpty())  // the run that counts them has printed it
            printf("%s (%s): %s hospedagens, %s lançamentos, %s hóspedes; o mais frequente tem %d hospedagens\n", qPrintable(banco),
                   qPrintable(a.rotulo), piso.executa("select count(*) from hospedagem").value(0).constData(),
                   piso.executa("select count(*) from consumo").value(0).constData(),
                   piso.executa("select count(*) from hospede").value(0).constData(), a.estadiasDoFrequente);
        ambientes.push_back(a);
    }
    fflush(stdout);
    ClienteNu &admin = *pisos.front();
    Rodada rodada{dados.database(), idConexao, usa, {}, &admin, ambientes, arquivoEnviados, arquivoComValores};
    for (const auto &piso : pisos)
        rodada.clientes.push_back(piso.get());
    if (!arquivoInstrucoes.isEmpty()) {
        // On the statistics the run that started it fixed.
        contaInstrucoes(rodada, operacoes, arquivoInstrucoes, size_t(tamanhoContado.toInt()));
        return 0;
    }
    fixaEstatisticas(admin, args);
    if (rodadaDeComandos) {
        std::vector<Operacao> passos = operacoes;
        // The script goes round today's desk as a person does (the room lists, the map, the cash
        // book of the day): its statements follow today's rooms, and only the operations' are held
        // to the month's rows at twice the rooms.
        for (Operacao passo : soAs(roteiro)) {
            passo.segueOsQuartosDeHoje = true;
            passos.push_back(passo);
        }
        return rodaComandos(rodada, passos);
    }
    if (!estacoes.isEmpty()) {
        const size_t maior = pisos.size() - 1;
        usa(maior);
        QList<Consulta> consultas;
        for (const Operacao &op : operacoes)
            if (op.intervaloMs > 0) {
                const auto passo = op.monta(ambientes[maior]);
                passo();
                consultas << Consulta{QString::fromUtf8(op.nome), op.intervaloMs, comandosDe(passo, admin, dados.database(), idConexao)};
            }
        QList<int> quantidades;
        for (const QString &n : estacoes)
            quantidades << qMax(0, n.toInt());
        conexao.database = args.back();
        simulaEstacoes(conexao, consultas, quantidades, segundos);
        return 0;
    }

    // The client's own work, counted before anything here has built a step, on the histories as they
    // are: a process a history, side by side.
    std::vector<std::unique_ptr<QTemporaryFile>> contagens;
    QList<QStringList> execucoes;
    QStringList arquivosDasContagens;
    for (qsizetype b = 0; b < args.size(); ++b) {
        contagens.push_back(std::make_unique<QTemporaryFile>());
        if (!contagens.back()->open())
            falha(QStringLiteral("sem arquivo temporário para as instruções"));
        arquivosDasContagens << contagens.back()->fileName();
        execucoes << QCoreApplication::arguments().mid(1) +
                         QStringList{QStringLiteral("--instrucoes"), contagens.back()->fileName(), QStringLiteral("--tamanho"), QString::number(b)};
    }
    printf("contando as instruções de cada passo sob o callgrind, um processo por histórico...\n");
    fflush(stdout);
    if (rodaSobCallgrind(execucoes) != 0)
        falha(QStringLiteral("a contagem de instruções sob o callgrind falhou"));

    // Memory: every operation once per size, its forms freed after it, as a user would go round.
    std::vector<long> memorias;
    for (size_t b = 0; b < size_t(args.size()); ++b) {
        usa(b);
        for (const Operacao &op : operacoes)
            op.monta(ambientes[b])();
        memorias.push_back(memoriaResidenteKiB());
    }

    std::vector<std::vector<Medida>> medidas = medeOperacoes(rodada, operacoes, repeticoes);
    leInstrucoes(arquivosDasContagens, medidas);

    // Columns padded in characters, not bytes (the names have accents).
    auto linha = [](const QStringList &celulas) {
        static const int larguras[] = {-50, -8, 11, 11, 7, 11, 8, 12, 7, 8, -1};
        QString texto;
        for (int i = 0; i < celulas.size(); ++i)
            texto += (larguras[i] < 0 ? celulas[i].leftJustified(-larguras[i]) : celulas[i].rightJustified(larguras[i])) + u' ';
        while (texto.endsWith(u' '))
            texto.chop(1);
        printf("%s\n", qPrintable(texto));
    };
    auto ms = [](double valor) { return QString::number(valor, 'f', 2) + QStringLiteral(" ms"); };
    // How near its limit each pair's count is (margemInstrucoes): the larger history's against the
    // smaller's, and the year's against its half of the rooms on the half's line.
    auto margem = [&medidas](size_t b, size_t i) {
        if (b == 0)
            return QString();
        const Medida &menor = medidas[b == 1 ? 0 : 2][i], &maior = medidas[b == 1 ? 1 : 0][i];
        return QString::number(margemInstrucoes(julgada(menor), julgada(maior)), 'f', 2);
    };
    printf("\n");
    linha({QStringLiteral("operação"), QStringLiteral("tamanho"), QStringLiteral("projeto"), QStringLiteral("piso"), QStringLiteral("razão"),
           QStringLiteral("crescimento"), QStringLiteral("comandos"), QStringLiteral("instruções"), QStringLiteral("margem"), QStringLiteral("linhas"),
           QStringLiteral("lê inteira")});
    for (size_t i = 0; i < operacoes.size(); ++i) {
        for (size_t b = 0; b < medidas.size(); ++b) {
            const Medida &m = medidas[b][i];
            linha({b == 0 ? QString::fromUtf8(operacoes[i].nome) : QString(), ambientes[b].rotulo, ms(m.projeto), ms(m.piso),
                   QString::number(m.piso > 0 ? m.projeto / m.piso : 0.0, 'f', 2),
                   b == 0 ? QString() : QString::number(m.projeto / medidas[0][i].projeto, 'f', 2), QString::number(m.analise.comandos.size()),
                   QString::number(m.instrucoes / 1e6, 'f', 3) + QStringLiteral(" M"), margem(b, i), QString::number(m.linhasEnviadas),
                   m.analise.inteiras.join(u',')});
        }
        // Of an operation whose screen asks for all: those statements' own time, the rest of its runs, and the rows asked for.
        const Medida &menor = medidas[0][i], &maior = medidas[1][i];
        if (!menor.analise.pedemTudo.isEmpty() || !maior.analise.pedemTudo.isEmpty())
            printf("%-50s sem os %s → %s dos que leem tudo a pedido da tela: %s → %s, com %d → %d linhas pedidas\n", "",
                   qPrintable(ms(menor.pedeTudo)), qPrintable(ms(maior.pedeTudo)), qPrintable(ms(menor.resto)),
                   qPrintable(ms(maior.resto)), menor.analise.linhasPedidas, maior.analise.linhasPedidas);
    }
    printf("\nmemória residente depois de cada operação uma vez: ");
    for (size_t b = 0; b < memorias.size(); ++b)
        printf("%s%s %.0f MiB", b ? ", " : "", qPrintable(ambientes[b].rotulo), memorias[b] / 1024.0);
    printf("\nmedianas de %d execuções; instruções do programa em cada passo (callgrind) e as linhas que o servidor lhe enviou;\n"
           "margem: as instruções do histórico maior sobre as que lhe são permitidas (acima de 1 falha), na linha da metade dos quartos as do ano inteiro\n",
           repeticoes);

    // What grows or reads a table whole fails the run, as in the statement run.
    const QStringList falhas = julgaMedidas(operacoes, medidas);
    printf("%s", falhas.isEmpty() ? "" : qPrintable(u'\n' + falhas.join(u'\n') + u'\n'));
    printf("%lld operações crescem com o histórico (nas instruções, nos comandos ou nas linhas lidas) ou leem uma tabela inteira sem a tela pedir\n",
           qlonglong(falhas.size()));
    return falhas.isEmpty() ? 0 : 1;
}

} // namespace

int executa(const char *programa, QStringList argumentos, ModuloDados &dados, const std::vector<Operacao> &operacoes,
            const std::vector<Operacao> &roteiro)
{
    std::vector<std::unique_ptr<ClienteNu>> pisos;
    int resultado = mede(programa, argumentos, dados, operacoes, roteiro, pisos);
    if (const QString erro = desfazTudo(); !erro.isEmpty()) {
        fprintf(stderr, "erro: não desfez: %s\n", qPrintable(erro));
        resultado = 1;
    }
    std::vector<ClienteNu *> clientes;
    for (const auto &piso : pisos)
        clientes.push_back(piso.get());
    if (const QStringList mudaram = historicosMudados(clientes); !mudaram.isEmpty()) {
        fprintf(stderr, "erro: a medição mudou o histórico: %s\n", qPrintable(mudaram.join(QStringLiteral(", "))));
        resultado = 1;
    }
    return resultado;
}

std::vector<Operacao> juntos(std::initializer_list<std::vector<Operacao>> partes)
{
    std::vector<Operacao> todas;
    for (const std::vector<Operacao> &parte : partes)
        todas.insert(todas.end(), parte.begin(), parte.end());
    return todas;
}

} // namespace MedicaoBench
