#include "QuedaServidor.h"

#include "Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <algorithm>
#include <chrono>
#include <vector>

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

namespace {
struct Leitura {
    qlonglong conexao;
    qlonglong consulta;
};
} // namespace

LeituraInterrompida::LeituraInterrompida(const QString &tabela, const QString &esperaPor, LimitesLeitura limites)
{
    const ConnectionParameters programa = TestDatabase::parameters();
    m_thread = std::thread([this, tabela, esperaPor, programa, limites] {
        const QString nome = QStringLiteral("leitura_interrompida");
        {
            DatabaseError erro;
            if (!Sql::open(nome, TestDatabase::administratorParameters(), &erro))
                qWarning("leitura_interrompida: %s", qPrintable(erro.message));
            QSqlQuery q(QSqlDatabase::database(nome));
            if (!q.exec(QStringLiteral("lock tables %1 write").arg(tabela)))
                qWarning("lock tables %s: %s", qPrintable(tabela), qPrintable(q.lastError().text()));
            m_pronta = true;
            // Only a statement seen waiting for the table is interrupted: its text alone also
            // matches the statement's PREPARE, which does not wait for the table, so a kill sent
            // then would be lost and the read would run once the table is let go. The statement
            // is looked for on any connection of this test program's (the program's account on
            // its database: the data module's connection or the fixture's), never on another
            // program's running beside it.
            QSqlQuery espera(QSqlDatabase::database(nome));
            espera.prepare(QStringLiteral("select id, query_id from information_schema.processlist\n"
                                          "where user = ? and db = ? and state like 'Waiting for table%lock' and info like ?"));
            espera.addBindValue(programa.user);
            espera.addBindValue(programa.database);
            espera.addBindValue(esperaPor);
            const auto leituras = [&espera]() {
                std::vector<Leitura> lidas;
                if (!espera.exec())
                    qWarning("espera: %s", qPrintable(espera.lastError().text()));
                while (espera.next())
                    lidas.push_back({espera.value(0).toLongLong(), espera.value(1).toLongLong()});
                return lidas;
            };
            const auto limite = std::chrono::steady_clock::now() + limites.espera;
            const auto dentroDoLimite = [limite] { return std::chrono::steady_clock::now() < limite; };
            std::vector<Leitura> interrompidas;
            while (!m_fim && (interrompidas = leituras()).empty() && dentroDoLimite())
                std::this_thread::yield();
            if (!interrompidas.empty()) {
                // Said before the kill (the program may go on as soon as it lands) and true from
                // then on: a statement waiting for a table still held can only end interrupted.
                // Said also when the kill is left out: it stands for one the server never carried
                // out, which the bound on the statement's leaving takes back.
                m_interrompeu = true;
                // By the statement's own id: a connection that has gone on to another statement
                // loses nothing else.
                for (const Leitura &l : interrompidas)
                    if (limites.interrompe && !q.exec(QStringLiteral("kill query id %1").arg(l.consulta)))
                        qWarning("kill query id: %s", qPrintable(q.lastError().text()));
                // The table stays locked until those statements have left, so they can only end
                // interrupted; a statement sent after them waits for the table and then runs.
                const auto saiu = [&interrompidas](const std::vector<Leitura> &agora) {
                    return std::none_of(interrompidas.begin(), interrompidas.end(), [&agora](const Leitura &l) {
                        return std::any_of(agora.begin(), agora.end(),
                                           [&l](const Leitura &a) { return a.conexao == l.conexao && a.consulta == l.consulta; });
                    });
                };
                while (!saiu(leituras()) && dentroDoLimite())
                    std::this_thread::yield();
            }
            if (!dentroDoLimite()) {
                // Whatever still waits runs once the table is let go: nothing was interrupted.
                m_interrompeu = false;
                m_esgotou = true;
                qWarning("leitura_interrompida: %s let go after waiting its longest", qPrintable(tabela));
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
