#include "EstacaoConcorrente.h"

#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

EstacaoConcorrente::EstacaoConcorrente(const QStringList &comandos, const QString &esperaPor, const QStringList &depois)
{
    const qlonglong programa = TestDatabase::scalar(QStringLiteral("select connection_id()")).toLongLong();
    m_thread = std::thread([this, comandos, esperaPor, depois, programa] {
        const QString nome = QStringLiteral("estacao_concorrente");
        {
            QSqlDatabase db = TestDatabase::otherWorkstation(nome);
            QSqlQuery q(db);
            m_ok = q.exec(QStringLiteral("start transaction"));
            for (const QString &comando : comandos)
                m_ok = m_ok && q.exec(comando);
            m_pronta = true;
            const QString vigia = nome + QStringLiteral("_vigia");
            Sql::open(vigia, TestDatabase::administratorParameters());
            while (!m_fim && !esperandoTrava(QSqlDatabase::database(vigia), programa, esperaPor))
                std::this_thread::yield();
            for (const QString &comando : depois)
                m_ok = q.exec(comando) && m_ok;
            q.exec(QStringLiteral("commit"));
        }
        QSqlDatabase::removeDatabase(nome);
        QSqlDatabase::removeDatabase(nome + QStringLiteral("_vigia"));
    });
    while (!m_pronta)
        std::this_thread::yield();
}

EstacaoConcorrente::~EstacaoConcorrente()
{
    m_fim = true;
    m_thread.join();
}

namespace {
// A row lock's wait, read from the engine's own report: information_schema.innodb_trx is a copy
// the server refreshes only after 0.1 s without readers, so a poll (or two programs' polls) can
// keep it showing a transaction as running long after it began to wait; each source has been
// seen missing a wait the other showed.
bool esperandoLinha(QSqlDatabase administrador, qlonglong conexao)
{
    QSqlQuery estado(administrador);
    if (!estado.exec(QStringLiteral("show engine innodb status")) || !estado.next()) {
        qWarning("show engine innodb status: %s", qPrintable(estado.lastError().text()));
        return false;
    }
    static const QRegularExpression sessao(QStringLiteral("(?:MySQL|MariaDB) thread id (\\d+),"));
    for (const QString &transacao : estado.value(2).toString().split(QStringLiteral("---TRANSACTION "))) {
        const QRegularExpressionMatch m = sessao.match(transacao);
        if (m.hasMatch() && m.captured(1).toLongLong() == conexao)
            return transacao.contains(QLatin1String("\nLOCK WAIT "));
    }
    return false;
}
} // namespace

bool esperandoTrava(QSqlDatabase administrador, qlonglong conexao, const QString &padrao)
{
    QSqlQuery espera(administrador);
    espera.prepare(QStringLiteral("select p.state like 'Waiting for%lock' or exists (select 1 from information_schema.innodb_trx t\n"
                                  "where t.trx_mysql_thread_id = p.id and t.trx_state = 'LOCK WAIT')\n"
                                  "from information_schema.processlist p where p.id = ? and p.command <> 'Sleep' and p.info like ?"));
    espera.addBindValue(conexao);
    espera.addBindValue(padrao);
    if (!espera.exec()) {
        qWarning("espera: %s", qPrintable(espera.lastError().text()));
        return false;
    }
    // A table's lock shows in the process list; a row's in innodb_trx when its copy is fresh,
    // else in the engine's report.
    return espera.next() && (espera.value(0).toBool() || esperandoLinha(administrador, conexao));
}
