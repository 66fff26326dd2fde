#include "inicio/RecusasSenha.h"

#include "Clock.h"
#include "inicio/Rotinas.h"

#include <QCryptographicHash>

namespace {
int esperaApos(int seguidas)
{
    if (seguidas < RecusasSenha::livres)
        return 0;
    const int dobras = qMin(seguidas - RecusasSenha::livres, 10);
    return qMin(RecusasSenha::esperaInicial << dobras, RecusasSenha::esperaMaxima);
}
} // namespace

int RecusasSenha::espera(const QString &chave)
{
    const auto r = m_porChave.find(chave);
    if (r == m_porChave.end())
        return 0;
    const int devida = esperaApos(r->seguidas);
    const QDateTime agora = Clock::now();
    // A clock set back restarts the wait from now rather than making it endless.
    if (agora < r->ultima)
        r->ultima = agora;
    return int(qMax<qint64>(0, devida - r->ultima.secsTo(agora)));
}

void RecusasSenha::recusada(const QString &chave, const QString &login, const QString &senha)
{
    Recusas &r = m_porChave[chave];
    const QByteArray digest = QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Sha256);
    if (r.seguidas > 0 && r.ultimaSenha == digest)
        return;
    r.ultimaSenha = digest;
    ++r.seguidas;
    r.ultima = Clock::now();
    Rotinas::RegistraAnormalidade(30, login);
}

void RecusasSenha::aceita(const QString &chave) { m_porChave.remove(chave); }

QString RecusasSenha::aviso(int segundos)
{
    return QStringLiteral("Senhas recusadas demais: aguarde %1 segundos para tentar de novo.").arg(segundos);
}
