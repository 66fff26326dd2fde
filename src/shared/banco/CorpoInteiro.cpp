#include "banco/CorpoInteiro.h"

#include "Sql.h"
#include "SqlStatement.h"
#include "banco/FormaBanco.h"

namespace CorpoInteiro {

std::optional<QString> doFim(const QString &criacao, const QString &mostrado, int interrogacoes)
{
    // From the end, character by character, as information_schema shows each, up to its length.
    qsizetype inicio = criacao.size();
    QString visto;
    while (visto.size() < mostrado.size() && inicio > 0) {
        const bool par = inicio >= 2 && criacao[inicio - 1].isLowSurrogate() && criacao[inicio - 2].isHighSurrogate();
        inicio -= par ? 2 : 1;
        visto.prepend(par ? QString(interrogacoes, u'?') : QString(criacao[inicio]));
    }
    if (visto != mostrado)
        return std::nullopt;
    return criacao.mid(inicio);
}

namespace {

// What SHOW CREATE gives of it, the column holding the statement, and how many '?' information_schema
// shows for each character beyond utf8mb3.
struct Mostra {
    QString sql;
    int coluna = 0;
    int interrogacoes = 1;
};
Mostra mostra(const QString &banco, const QStringList &c)
{
    const QString nome = FormaBanco::nomeSql(banco) + u'.' + FormaBanco::nomeSql(c.value(1));
    if (c.value(0) == QLatin1String("visao"))
        return {QStringLiteral("SHOW CREATE VIEW ") + nome, 1, 4};
    if (c.value(0) == QLatin1String("gatilho"))
        return {QStringLiteral("SHOW CREATE TRIGGER ") + nome, 2, 1};
    if (c.value(0) == QLatin1String("evento"))
        return {QStringLiteral("SHOW CREATE EVENT ") + nome, 3, 1};
    return {};
}

// SHOW CREATE VIEW names the tables of the session's database without it, where information_schema
// names them with theirs: read from a database that has no view, every name comes with its own.
// The session goes back to its database afterwards.
class ForaDoBanco {
public:
    ForaDoBanco(QSqlDatabase db, bool visao) : m_db(db)
    {
        if (!visao) {
            m_fora = true;
            return;
        }
        SqlQuery q(db, QStringLiteral("SELECT database()"));
        if (q.exec() && q.next() && !q.value(0).isNull())
            m_banco = q.value(0).toString();
        DatabaseError erro;
        m_fora = m_banco.isEmpty() || SqlStatement::runWhole(db, QByteArrayLiteral("USE information_schema"), &erro);
    }
    ~ForaDoBanco()
    {
        DatabaseError erro;
        if (!m_banco.isEmpty())
            SqlStatement::runWhole(m_db, QStringLiteral("USE %1").arg(FormaBanco::nomeSql(m_banco)).toUtf8(), &erro);
    }
    ForaDoBanco(const ForaDoBanco &) = delete;
    ForaDoBanco &operator=(const ForaDoBanco &) = delete;
    bool fora() const { return m_fora; }

private:
    QSqlDatabase m_db;
    QString m_banco;
    bool m_fora = false;
};

} // namespace

Lido le(QSqlDatabase db, const QString &banco, const QStringList &c, const QString &mostrado)
{
    const QString duvida = QStringLiteral("o texto tem um caractere de fora do utf8mb3 (um emoji, por exemplo), que o servidor mostra "
                                          "como '?', e não pôde ser lido inteiro");
    const Mostra m = mostra(banco, c);
    if (m.sql.isEmpty())
        return {mostrado, duvida};
    const ForaDoBanco fora(db, c.value(0) == QLatin1String("visao"));
    SqlQuery q(db, m.sql);
    if (!fora.fora() || !q.exec() || !q.next())
        return {mostrado, duvida};
    QString criacao = q.value(m.coluna).toString();
    for (const QLatin1String checagem : {QLatin1String(" WITH CASCADED CHECK OPTION"), QLatin1String(" WITH LOCAL CHECK OPTION")})
        if (c.value(0) == QLatin1String("visao") && criacao.endsWith(checagem))
            criacao.chop(checagem.size());
    const std::optional<QString> corpo = doFim(criacao, mostrado, m.interrogacoes);
    if (!corpo)
        return {mostrado, duvida};
    return {*corpo, {}};
}

} // namespace CorpoInteiro
