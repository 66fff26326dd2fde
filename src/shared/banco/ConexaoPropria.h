#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection opened for one task under a name of its own: closed and forgotten however the
// task ends, so that nothing it set on its session outlives it.
class ConexaoPropria {
public:
    explicit ConexaoPropria(const char *nome) : m_nome(QString::fromLatin1(nome)) {}
    ~ConexaoPropria()
    {
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    ConexaoPropria(const ConexaoPropria &) = delete;
    ConexaoPropria &operator=(const ConexaoPropria &) = delete;

    const QString &nome() const { return m_nome; }

private:
    QString m_nome;
};
