#include "utilitarios/CopiaBanco.h"

#include "ServerFailureWords.h"
#include "inicio/FalhaConexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray linhaFinal = QByteArrayLiteral("-- Dump completed");
}

CopiaBanco::Conexao CopiaBanco::daConexao(QSqlDatabase db)
{
    Conexao c;
    c.host = db.hostName();
    c.porta = db.port() > 0 ? db.port() : 0;
    c.usuario = db.userName();
    c.senha = db.password();
    c.banco = db.databaseName();
    for (const QString &opcao : db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (opcao.trimmed().startsWith(QLatin1String("UNIX_SOCKET=")))
            c.socket = opcao.trimmed().mid(12);
    return c;
}

namespace {
const char *const nomesFerramenta[] = {"mariadb-dump", "mysqldump"};

bool eFerramenta(const QString &nome)
{
    for (const char *n : nomesFerramenta)
        if (nome == QLatin1String(n))
            return true;
    return false;
}

// Only root or the user running the program can have put the file there or change it: the file
// and every folder above it belong to one of them, and no one else may write any of them (a
// folder another user may write lets that user put another file in its place).
bool soRootOuEuPodemMudar(const QString &caminho)
{
    const uid_t eu = geteuid();
    QString atual = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    for (;;) {
        struct stat st;
        if (::stat(QFile::encodeName(atual).constData(), &st) != 0)
            return false;
        if ((st.st_uid != 0 && st.st_uid != eu) || (st.st_mode & (S_IWGRP | S_IWOTH)))
            return false;
        const QString acima = QFileInfo(atual).path();
        if (acima == atual)
            return true;
        atual = acima;
    }
}
} // namespace

QString CopiaBanco::programa(const QString &configurado)
{
    // The setting lives in the database, which every desk's account may write: it names the
    // dump tool only, never another program that would get the database's password.
    // Both the path as configured (a link there could be replaced) and the file it leads to.
    const QFileInfo info(configurado.trimmed());
    const QFileInfo alvo(info.canonicalFilePath());
    if (!configurado.trimmed().isEmpty() && eFerramenta(info.fileName()) && alvo.isFile() && alvo.isExecutable() &&
        eFerramenta(alvo.fileName()) && soRootOuEuPodemMudar(info.absoluteFilePath()) &&
        soRootOuEuPodemMudar(alvo.absoluteFilePath()))
        return alvo.absoluteFilePath();
    for (const char *nome : nomesFerramenta) {
        const QString achado = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!achado.isEmpty())
            return achado;
    }
    return {};
}

QString CopiaBanco::avisoConfigurado(const QString &configurado, const QString &programa)
{
    const QString caminho = configurado.trimmed();
    if (caminho.isEmpty() || (!programa.isEmpty() && QFileInfo(caminho).canonicalFilePath() == programa))
        return {};
    return QStringLiteral("O MysqlDump configurado (%1) não foi usado: só é usado um mariadb-dump ou mysqldump que "
                          "ninguém além do root ou deste usuário possa ter posto ali ou mudado.%2")
        .arg(caminho, programa.isEmpty() ? QString() : QStringLiteral(" Foi usado %1.").arg(programa));
}

QString CopiaBanco::opcoesCliente(const Conexao &conexao)
{
    QString senha = conexao.senha;
    senha.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
    return QStringLiteral("[client]\npassword=\"%1\"\n").arg(senha);
}

QStringList CopiaBanco::argumentos(const Conexao &conexao)
{
    QStringList args;
    if (!conexao.socket.isEmpty())
        args << QStringLiteral("--socket=") + conexao.socket;
    else
        args << QStringLiteral("--host=") + (conexao.host.isEmpty() ? QStringLiteral("localhost") : conexao.host);
    if (conexao.porta > 0)
        args << QStringLiteral("--port=%1").arg(conexao.porta);
    args << QStringLiteral("--user=") + conexao.usuario
         // A consistent picture of every table without stopping the workstations.
         << QStringLiteral("--single-transaction") << QStringLiteral("--routines") << QStringLiteral("--triggers")
         << QStringLiteral("--complete-insert") << QStringLiteral("--default-character-set=utf8mb4")
         // The database name alone, never an option, whatever HOTEL.INI holds.
         << QStringLiteral("--") << conexao.banco;
    return args;
}

bool CopiaBanco::dumpCompleto(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return false;
    f.seek(qMax<qint64>(0, f.size() - 256));
    return f.readAll().contains(linhaFinal);
}

CopiaBanco::CopiaBanco(QObject *parent) : QObject(parent)
{
    connect(&m_processo, &QProcess::finished, this, &CopiaBanco::fim);
}

CopiaBanco::~CopiaBanco()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished();
    }
    if (!m_parcial.isEmpty())
        QFile::remove(m_parcial);
}

qint64 CopiaBanco::gravados() const
{
    return m_parcial.isEmpty() ? 0 : QFileInfo(m_parcial).size();
}

bool CopiaBanco::inicia(const QString &programa, const Conexao &conexao, const QString &arquivo)
{
    m_erro.clear();
    m_arquivo = arquivo;
    // The option file: QTemporaryFile creates it readable and writable by its owner only.
    m_opcoes = std::make_unique<QTemporaryFile>();
    if (!m_opcoes->open() || m_opcoes->write(opcoesCliente(conexao).toUtf8()) < 0 || !m_opcoes->flush()) {
        m_erro = QStringLiteral("Não foi possível preparar a senha do banco de dados para o backup.");
        return false;
    }
    // The dump goes to a file of its own beside the chosen one (readable by its owner only) and
    // takes the chosen name only when complete: a failed dump leaves no partial copy there, nor
    // destroys the one it would replace.
    {
        QTemporaryFile parcial(arquivo + QStringLiteral(".XXXXXX"));
        parcial.setAutoRemove(false);
        if (!parcial.open()) {
            m_erro = QStringLiteral("Não foi possível criar o arquivo %1").arg(arquivo);
            return false;
        }
        m_parcial = parcial.fileName();
    }
    m_processo.setStandardOutputFile(m_parcial, QIODevice::Truncate);
    m_processo.setProgram(programa);
    // The option file must come first: the tool reads it before any other option.
    m_processo.setArguments(QStringList{QStringLiteral("--defaults-extra-file=") + m_opcoes->fileName()} + argumentos(conexao));
    m_processo.start();
    if (!m_processo.waitForStarted()) {
        m_erro = QStringLiteral("Não foi possível executar %1: %2").arg(programa, m_processo.errorString());
        m_opcoes.reset();
        QFile::remove(m_parcial);
        m_parcial.clear();
        return false;
    }
    return true;
}

namespace {
// The dump tool's complaint in the user's words: a refusal of the server's by its code
// ("mariadb-dump: Got error: 1040: ...", "... Error 2013: ..."; the tool's own text goes to the SQL
// trace), anything else as the tool's failure with its text.
QString textoFalha(const QString &saida, int codigo)
{
    static const QRegularExpression erroDoServidor(QStringLiteral("\\b(?:Got error|Error):? *(\\d{4})\\b"));
    if (const QRegularExpressionMatch m = erroDoServidor.match(saida); m.hasMatch()) {
        const QString conexao = FalhaConexao::texto(m.captured(1));
        return conexao.isEmpty() ? ServerFailureWords::of(DatabaseError{m.captured(1), saida, {}}) : conexao;
    }
    return saida.isEmpty() ? QStringLiteral("O programa de backup terminou com o código %1.").arg(codigo) : saida;
}
} // namespace

void CopiaBanco::fim(int codigo, QProcess::ExitStatus status)
{
    m_opcoes.reset();
    bool ok = status == QProcess::NormalExit && codigo == 0 && dumpCompleto(m_parcial);
    if (!ok) {
        const QString saida = QString::fromLocal8Bit(m_processo.readAllStandardError()).trimmed();
        m_erro = textoFalha(saida, codigo);
    } else if (std::rename(QFile::encodeName(m_parcial).constData(), QFile::encodeName(m_arquivo).constData()) != 0) {
        // rename(2) replaces an older file of that name in one step.
        m_erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(m_arquivo);
        ok = false;
    } else {
        m_parcial.clear();
    }
    if (!m_parcial.isEmpty()) {
        QFile::remove(m_parcial);
        m_parcial.clear();
    }
    emit terminou(ok);
}
