#include "QuedaServidor.h"

#include "Sql.h"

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
