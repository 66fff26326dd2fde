#pragma once

#include <QObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryFile;

// A dump of the database into a text file by the server's dump tool, run as a process with an
// argument list (no shell); the file appears at its name only when the dump is complete. The password reaches the tool through an option file only its owner
// can read, never on a command line; the dump file is created readable by its owner only. The
// dump names no database statement of its own (no CREATE DATABASE/USE), so it loads into any
// empty database: mariadb --defaults-extra-file=... novo_banco < arquivo.
class CopiaBanco : public QObject {
    Q_OBJECT
public:
    struct Conexao {
        QString host, socket, usuario, senha, banco;
        int porta = 0;
    };
    // What the program's connection reaches (host, port or socket, user, password, database).
    static Conexao daConexao(QSqlDatabase db);
    // The dump tool: config.MysqlDump when it names mariadb-dump or mysqldump (so does the file
    // a link leads to), executable, and that file, the link and every folder above them belong to
    // root or to the user running the program and no one else may write them; else mariadb-dump
    // (or mysqldump) found on the PATH; empty when there is none.
    static QString programa(const QString &configurado);
    // What the backup's message says when config.MysqlDump names a tool programa() passed over
    // for the one it runs; empty when nothing was configured or the configured one runs.
    static QString avisoConfigurado(const QString &configurado, const QString &programa);
    // The option file's text: the password, quoted and escaped for the client tools.
    static QString opcoesCliente(const Conexao &conexao);
    // The tool's arguments after the option file: everything but the password.
    static QStringList argumentos(const Conexao &conexao);
    // The dump tool writes this as its last line when it got to the end.
    static bool dumpCompleto(const QString &arquivo);

    explicit CopiaBanco(QObject *parent = nullptr);
    ~CopiaBanco() override;

    // Starts the dump of conexao into arquivo; false (with erro()) when it could not start.
    bool inicia(const QString &programa, const Conexao &conexao, const QString &arquivo);
    QString erro() const { return m_erro; }
    // What the running dump has written so far.
    qint64 gravados() const;

signals:
    // The dump ended: ok only when the tool exited 0 and the file ends with its completion line.
    void terminou(bool ok);

private:
    void fim(int codigo, QProcess::ExitStatus status);

    QProcess m_processo;
    std::unique_ptr<QTemporaryFile> m_opcoes;
    QString m_arquivo;
    QString m_parcial;  // the file being written, beside m_arquivo
    QString m_erro;
};
