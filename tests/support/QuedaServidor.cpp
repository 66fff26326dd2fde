#include "QuedaServidor.h"

#include "Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>

namespace {
// A loopback port that was free a moment ago and has nobody listening now.
int portaFechada()
{
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost);
    const int porta = livre.serverPort();
    livre.close();
    return porta;
}
} // namespace

QuedaServidor::QuedaServidor(QSqlDatabase db) : m_db(db), m_porta(db.port())
{
    Sql::forgetPreparedStatements(m_db);
    m_db.close();
    m_db.setPort(portaFechada());
}

QuedaServidor::~QuedaServidor() { volta(); }

void QuedaServidor::volta()
{
    if (!m_fora)
        return;
    m_fora = false;
    m_db.setPort(m_porta);
}

std::unique_ptr<EstacaoConcorrente> derrubaNoMeio(const QStringList &trava, const QString &esperaPor)
{
    const qlonglong programa = TestDatabase::scalar(QStringLiteral("select connection_id()")).toLongLong();
    return std::make_unique<EstacaoConcorrente>(trava, esperaPor, QStringList{QStringLiteral("kill %1").arg(programa)});
}

LeituraInterrompida::LeituraInterrompida(const QString &tabela, const QString &esperaPor)
{
    m_thread = std::thread([this, tabela, esperaPor] {
        const QString nome = QStringLiteral("leitura_interrompida");
        {
            DatabaseError erro;
            if (!Sql::open(nome, TestDatabase::administratorParameters(), &erro))
                qWarning("leitura_interrompida: %s", qPrintable(erro.message));
            QSqlQuery q(QSqlDatabase::database(nome));
            if (!q.exec(QStringLiteral("lock tables %1 write").arg(tabela)))
                qWarning("lock tables %s: %s", qPrintable(tabela), qPrintable(q.lastError().text()));
            m_pronta = true;
            // The statement is looked for by its text on any connection but this one: the program
            // under test may read through its data module's connection or the fixture's.
            QSqlQuery espera(QSqlDatabase::database(nome));
            espera.prepare(QStringLiteral("select id from information_schema.processlist\n"
                                          "where id <> connection_id() and command <> 'Sleep' and info like ?"));
            espera.addBindValue(esperaPor);
            const auto conexaoNaLeitura = [&espera]() -> qlonglong {
                if (espera.exec())
                    return espera.next() ? espera.value(0).toLongLong() : 0;
                qWarning("espera: %s", qPrintable(espera.lastError().text()));
                return 0;
            };
            qlonglong programa = 0;
            while (!m_fim && !(programa = conexaoNaLeitura()))
                std::this_thread::yield();
            if (programa) {
                m_interrompeu = true;  // before the kill: the program may go on as soon as it lands
                if (!q.exec(QStringLiteral("kill query %1").arg(programa)))
                    qWarning("kill query: %s", qPrintable(q.lastError().text()));
                // The table stays locked until the statement has left, so it can only end interrupted.
                while (conexaoNaLeitura())
                    std::this_thread::yield();
            }
            q.exec(QStringLiteral("unlock tables"));
        }
        QSqlDatabase::removeDatabase(nome);
    });
    while (!m_pronta)
        std::this_thread::yield();
}

LeituraInterrompida::~LeituraInterrompida()
{
    m_fim = true;
    m_thread.join();
}

std::unique_ptr<LeituraInterrompida> interrompeLeitura(const QString &tabela, const QString &esperaPor)
{
    return std::make_unique<LeituraInterrompida>(tabela, esperaPor);
}
