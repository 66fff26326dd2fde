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
            QSqlQuery espera(db);
            // The server lists a transaction waiting for its first lock nowhere else: the
            // program's connection is seen running the statement that needs one of ours.
            espera.prepare(QStringLiteral("select count(*) from information_schema.processlist\n"
                                          "where id = ? and command <> 'Sleep' and info like ?"));
            espera.addBindValue(programa);
            espera.addBindValue(esperaPor);
            while (!m_fim) {
                if (!espera.exec())
                    qWarning("espera: %s", qPrintable(espera.lastError().text()));
                else if (espera.next() && espera.value(0).toInt() > 0)
                    break;
                std::this_thread::yield();
            }
            for (const QString &comando : depois)
                m_ok = q.exec(comando) && m_ok;
            q.exec(QStringLiteral("commit"));
        }
        QSqlDatabase::removeDatabase(nome);
    });
    while (!m_pronta)
        std::this_thread::yield();
}

EstacaoConcorrente::~EstacaoConcorrente()
{
    m_fim = true;
    m_thread.join();
}
