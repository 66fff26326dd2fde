#include "EstacaoConcorrente.h"

#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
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

bool esperandoTrava(QSqlDatabase administrador, qlonglong conexao, const QString &padrao)
{
    QSqlQuery espera(administrador);
    espera.prepare(QStringLiteral("select count(*) from information_schema.processlist p\n"
                                  "where p.id = ? and p.command <> 'Sleep' and p.info like ?\n"
                                  "and (p.state like 'Waiting for%lock' or exists (select 1 from information_schema.innodb_trx t\n"
                                  "where t.trx_mysql_thread_id = p.id and t.trx_state = 'LOCK WAIT'))"));
    espera.addBindValue(conexao);
    espera.addBindValue(padrao);
    if (!espera.exec()) {
        qWarning("espera: %s", qPrintable(espera.lastError().text()));
        return false;
    }
    return espera.next() && espera.value(0).toInt() > 0;
}

