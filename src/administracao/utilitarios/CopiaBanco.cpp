#include "utilitarios/CopiaBanco.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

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

QString CopiaBanco::programa(const QString &configurado)
{
    const QFileInfo info(configurado.trimmed());
    if (!configurado.trimmed().isEmpty() && info.isFile() && info.isExecutable())
        return info.absoluteFilePath();
    for (const char *nome : {"mariadb-dump", "mysqldump"}) {
        const QString achado = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!achado.isEmpty())
            return achado;
    }
    return {};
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
    {
        QFile saida(arquivo);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            m_erro = QStringLiteral("Não foi possível criar o arquivo %1").arg(arquivo);
            return false;
        }
    }
    m_processo.setStandardOutputFile(arquivo, QIODevice::Truncate);
    m_processo.setProgram(programa);
    // The option file must come first: the tool reads it before any other option.
    m_processo.setArguments(QStringList{QStringLiteral("--defaults-extra-file=") + m_opcoes->fileName()} + argumentos(conexao));
    m_processo.start();
    if (!m_processo.waitForStarted()) {
        m_erro = QStringLiteral("Não foi possível executar %1: %2").arg(programa, m_processo.errorString());
        m_opcoes.reset();
        return false;
    }
    return true;
}

void CopiaBanco::fim(int codigo, QProcess::ExitStatus status)
{
    m_opcoes.reset();
    const bool ok = status == QProcess::NormalExit && codigo == 0 && dumpCompleto(m_arquivo);
    if (!ok) {
        const QString saida = QString::fromLocal8Bit(m_processo.readAllStandardError()).trimmed();
        m_erro = saida.isEmpty() ? QStringLiteral("O programa de backup terminou com o código %1.").arg(codigo) : saida;
    }
    emit terminou(ok);
}
