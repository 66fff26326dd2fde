/*
 * Keeps a login's run of refused passwords in the audit table, and derives from that count a wait
 * that grows with each refusal. le rebuilds the count from the day's audit rows on each check.
 * recusada and aceita append rows through Rotinas, and the per-key digest map only keeps one run
 * from recording the same password twice in a row.
 */
#include "inicio/RecusasSenha.h"

#include "Clock.h"
#include "Sql.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

#include <QCryptographicHash>

namespace {
constexpr int codigoEntrada = 1;
constexpr int codigoRecusada = 30;
constexpr int codigoAceita = 31;

// With 3 free refusals, 3 in a row wait 30 s, 4 wait 60 and 5 wait 120. Eight would give 960 and
// is capped at 900.
int esperaApos(int seguidas)
{
    if (seguidas < RecusasSenha::livres)
        return 0;
    // Capping the doubling at 10 keeps the shift of 30 far inside int while the result already
    // exceeds the cap.
    const int dobras = qMin(seguidas - RecusasSenha::livres, 10);
    return qMin(RecusasSenha::esperaInicial << dobras, RecusasSenha::esperaMaxima);
}

QByteArray resumo(const QString &senha) { return QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Sha256); }
} // namespace

int RecusasSenha::Contagem::espera() const
{
    const int devida = esperaApos(seguidas);
    if (devida == 0)
        return 0;
    // A refusal stamped ahead of this clock (another workstation's runs ahead, or this one was
    // set back) counts from now: the wait outlasts its length by the clocks' difference at most.
    const qint64 passados = qMax<qint64>(0, ultima.secsTo(Clock::now()));
    // For example, 60 s due with the last refusal 20 s ago leaves 40. A refusal stamped in the
    // future waits the full 60.
    return int(qMax<qint64>(0, devida - passados));
}

std::optional<RecusasSenha::Contagem> RecusasSenha::le(const QString &login)
{
    // The day's rows by their date, those of this login among them; in the order the server
    // took them, since the workstations' clocks need not agree.
    SqlQuery q(ModuloDados::doPrograma().database(),
               QStringLiteral("select codigo, datahora from anormal force index (ix_anormal_datahora)\n"
                              "where datahora >= :pdesde\n"
                              "  and (codigo = :precusada and descricao = :ptextorecusada\n"
                              "       or codigo = :paceita and descricao = :ptextoaceita\n"
                              "       or codigo = :pentrada and login = :plogin)\n"
                              "order by idanormal"));
    q.bind(QStringLiteral("pdesde"), Clock::now().addSecs(-validade))
        .bind(QStringLiteral("precusada"), codigoRecusada)
        .bind(QStringLiteral("ptextorecusada"), ModuloDados::textoAnormalidadeComum(codigoRecusada, login))
        .bind(QStringLiteral("paceita"), codigoAceita)
        .bind(QStringLiteral("ptextoaceita"), ModuloDados::textoAnormalidadeComum(codigoAceita, login))
        .bind(QStringLiteral("pentrada"), codigoEntrada)
        .bind(QStringLiteral("plogin"), login);
    if (!q.execOrReport())
        return std::nullopt;
    Contagem contagem;
    while (q.next()) {
        // An accepted password or an entry row resets the count, so only the refusals after the
        // latest of them are counted.
        if (q.value(0).toInt() != codigoRecusada) {
            contagem = {};
            continue;
        }
        ++contagem.seguidas;
        const QDateTime quando = q.value(1).toDateTime();
        // The latest stamp is kept rather than the last row's, because rows arrive in server order
        // while the stamps come from each workstation's clock.
        if (!contagem.ultima.isValid() || quando > contagem.ultima)
            contagem.ultima = quando;
    }
    return contagem;
}

void RecusasSenha::recusada(const QString &chave, const QString &login, const QString &senha, const Contagem &antes)
{
    const QByteArray digest = resumo(senha);
    // The first refusal of a run is always recorded. After that, the same digest under the same
    // key is skipped.
    if (antes.seguidas > 0 && m_ultimaSenha.value(chave) == digest)
        return;
    m_ultimaSenha.insert(chave, digest);
    Rotinas::RegistraAnormalidade(codigoRecusada, login);
}

void RecusasSenha::aceita(const QString &chave, const QString &login, const Contagem &antes)
{
    m_ultimaSenha.remove(chave);
    // A password that passes with no refusals before it writes no row.
    if (antes.seguidas > 0)
        Rotinas::RegistraAnormalidade(codigoAceita, login);
}

QString RecusasSenha::aviso(int segundos)
{
    return QStringLiteral("Senhas recusadas demais: aguarde %1 segundos para tentar de novo.").arg(segundos);
}
