#include "banco/AtualizacaoBanco.h"

#include "banco/VersaoBanco.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const char *const nomeConexao = "atualizacao_banco";

// Closes and forgets the upgrade's own connection however the upgrade ends.
struct ConexaoPropria {
    ~ConexaoPropria()
    {
        QSqlDatabase::database(QString::fromLatin1(nomeConexao), false).close();
        QSqlDatabase::removeDatabase(QString::fromLatin1(nomeConexao));
    }
};

} // namespace

AtualizacaoBanco::AtualizacaoBanco(const ConnectionParameters &conexao, const QString &pastaEsquema)
    : m_conexao(conexao), m_pasta(pastaEsquema)
{
}

bool AtualizacaoBanco::falha(const QString &texto)
{
    m_erro = texto;
    return false;
}

bool AtualizacaoBanco::leMudancas(QList<Mudanca> *mudancas)
{
    static const QRegularExpression prefixo(QStringLiteral("^([0-9]{2})-"));
    const QDir pasta(m_pasta);
    if (!pasta.exists())
        return falha(QStringLiteral("pasta do esquema não encontrada: ") + m_pasta);
    mudancas->clear();
    for (const QString &nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = prefixo.match(nome);
        if (!m.hasMatch())
            return falha(QStringLiteral("%1: o nome de um arquivo do esquema começa com dois dígitos e um hífen").arg(nome));
        const int versao = m.captured(1).toInt();
        if (mudancas->isEmpty() || mudancas->last().versao != versao)
            mudancas->append(Mudanca{versao, {}});
        mudancas->last().arquivos << pasta.filePath(nome);
    }
    return true;
}

bool AtualizacaoBanco::aplicaArquivo(const QString &arquivo)
{
    QStringList argumentos{QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                           QStringLiteral("--user=") + m_conexao.user};
    if (!m_conexao.socket.isEmpty())
        argumentos << QStringLiteral("--socket=") + m_conexao.socket;
    else
        argumentos << QStringLiteral("--protocol=TCP") << QStringLiteral("--host=") + m_conexao.host
                   << QStringLiteral("--port=") + QString::number(m_conexao.port);
    argumentos << m_conexao.database;
    QProcess cliente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("MYSQL_PWD"));
    if (!m_conexao.password.isEmpty())
        ambiente.insert(QStringLiteral("MYSQL_PWD"), m_conexao.password);
    cliente.setProcessEnvironment(ambiente);
    cliente.setStandardInputFile(arquivo);
    cliente.start(QStringLiteral("mariadb"), argumentos);
    if (!cliente.waitForStarted())
        return falha(QStringLiteral("o cliente mariadb não pôde ser executado: ") + cliente.errorString());
    // A change may rebuild a large table: no time limit.
    cliente.waitForFinished(-1);
    if (cliente.exitStatus() != QProcess::NormalExit || cliente.exitCode() != 0)
        return falha(QStringLiteral("%1 falhou: %2")
                         .arg(QFileInfo(arquivo).fileName(), QString::fromUtf8(cliente.readAllStandardError()).trimmed()));
    return true;
}

bool AtualizacaoBanco::registra(QSqlDatabase db, const Mudanca &mudanca)
{
    QStringList nomes;
    for (const QString &arquivo : mudanca.arquivos)
        nomes << QFileInfo(arquivo).fileName();
    SqlQuery q(db, QStringLiteral("insert into versaobanco (versao, arquivos, aplicada) values (:pversao, :parquivos, now()) "
                                  "on duplicate key update arquivos = values(arquivos), aplicada = values(aplicada)"));
    q.bind(QStringLiteral("pversao"), mudanca.versao).bind(QStringLiteral("parquivos"), nomes.join(u' ').left(255));
    return q.exec() || falha(QStringLiteral("a versão %1 não foi registrada: %2").arg(mudanca.versao).arg(q.error().message));
}

bool AtualizacaoBanco::aplica(int ate)
{
    m_erro.clear();
    QList<Mudanca> mudancas;
    if (!leMudancas(&mudancas))
        return false;
    ConexaoPropria fecha;
    DatabaseError erro;
    if (!Sql::open(QString::fromLatin1(nomeConexao), m_conexao, &erro))
        return falha(QStringLiteral("sem conexão com o banco %1: %2").arg(m_conexao.database, erro.message));
    QSqlDatabase db = QSqlDatabase::database(QString::fromLatin1(nomeConexao));
    // Two upgrades of one database at once take turns (the lock ends with the connection).
    SqlQuery trava(db, QStringLiteral("select get_lock(concat(database(), '.versaobanco'), 3600)"));
    if (!trava.exec() || !trava.next() || trava.value(0).toInt() != 1)
        return falha(QStringLiteral("outra atualização deste banco não terminou"));
    m_versaoAnterior = m_versaoFinal = VersaoBanco::doBanco(db, &erro);
    if (m_versaoAnterior < 0)
        return falha(QStringLiteral("a versão do banco não pôde ser lida: ") + erro.message);
    SqlQuery cria(db, QStringLiteral("create table if not exists versaobanco ("
                                     "versao SMALLINT NOT NULL, "
                                     "arquivos VARCHAR(255) NOT NULL, "
                                     "aplicada DATETIME NOT NULL, "
                                     "PRIMARY KEY (versao)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    if (!cria.exec())
        return falha(QStringLiteral("a tabela versaobanco não pôde ser criada: ") + cria.error().message);
    for (const Mudanca &mudanca : mudancas) {
        if (mudanca.versao <= m_versaoFinal)
            continue;
        if (ate > 0 && mudanca.versao > ate)
            break;
        if (informa) {
            QStringList nomes;
            for (const QString &arquivo : mudanca.arquivos)
                nomes << QFileInfo(arquivo).fileName();
            informa(QStringLiteral("Aplicando %1: %2").arg(mudanca.versao).arg(nomes.join(QStringLiteral(", "))));
        }
        for (const QString &arquivo : mudanca.arquivos)
            if (!aplicaArquivo(arquivo))
                return false;
        if (!registra(db, mudanca))
            return false;
        m_versaoFinal = mudanca.versao;
    }
    return true;
}
