#include "RastroPartida.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace MedicaoBench {

namespace {

// A call's arguments at their top level: commas inside [], {} and strings do not split them.
QStringList argumentos(const QString &texto)
{
    QStringList partes;
    QString atual;
    int fundo = 0;
    bool emTexto = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (emTexto) {
            atual += c;
            if (c == u'\\' && i + 1 < texto.size())
                atual += texto.at(++i);
            else if (c == u'"')
                emTexto = false;
            continue;
        }
        if (c == u'"')
            emTexto = true;
        else if (c == u'[' || c == u'{' || c == u'(')
            ++fundo;
        else if (c == u']' || c == u'}' || c == u')')
            --fundo;
        if (c == u',' && fundo == 0) {
            partes << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.trimmed().isEmpty())
        partes << atual.trimmed();
    return partes;
}

// Milliseconds of a {tv_sec=…, tv_nsec=…} or {tv_sec=…, tv_usec=…}; -1 when it is not one.
qint64 duracaoMs(const QString &texto)
{
    static const QRegularExpression tempo(QStringLiteral(R"(tv_sec=(\d+), tv_(n|u)sec=(\d+))"));
    const QRegularExpressionMatch m = tempo.match(texto);
    if (!m.hasMatch())
        return -1;
    const qint64 fracao = m.captured(3).toLongLong();
    return m.captured(1).toLongLong() * 1000 + (m.captured(2) == u'n' ? fracao / 1000000 : fracao / 1000);
}

// How long a wait asked for in its arguments, -1 for a call that is no wait on the clock.
qint64 esperaPedidaMs(const QString &nome, const QStringList &args)
{
    if (nome == u"nanosleep")
        return duracaoMs(args.value(0));
    if (nome == u"clock_nanosleep")
        return duracaoMs(args.value(2));
    if (nome == u"poll")
        return args.value(2).toLongLong();
    if (nome == u"ppoll")
        return duracaoMs(args.value(2));
    if (nome == u"epoll_wait" || nome == u"epoll_pwait")
        return args.value(3).toLongLong();
    if (nome == u"select" || nome == u"pselect6")
        return duracaoMs(args.value(4));
    return -1;
}

} // namespace

RastroPartida leRastroPartida(const QStringList &linhas, int porta)
{
    RastroPartida rastro;
    const QString portaDoBanco = QStringLiteral("sin_port=htons(%1)").arg(porta);
    QSet<QString> doBanco;               // descriptors of the connections to the server
    QHash<QString, QString> interrompidas;  // a thread's call strace wrote in two lines, its first part
    static const QRegularExpression retomada(QStringLiteral(R"(^<\.\.\. \w+ resumed>\s*)"));
    for (const QString &linha : linhas) {
        const int espaco = linha.indexOf(u' ');
        if (espaco < 0)
            continue;
        const QString fio = linha.left(espaco);
        QString chamada = linha.mid(espaco + 1).trimmed();
        if (chamada.endsWith(QStringLiteral("<unfinished ...>"))) {
            interrompidas[fio] = chamada.chopped(int(qstrlen("<unfinished ...>")));
            continue;
        }
        if (const QRegularExpressionMatch m = retomada.match(chamada); m.hasMatch())
            chamada = interrompidas.take(fio) + chamada.mid(m.capturedLength());
        const int abre = chamada.indexOf(u'('), fecha = chamada.lastIndexOf(QStringLiteral(") = "));
        if (abre <= 0 || fecha < abre)
            continue;
        const QString nome = chamada.left(abre);
        const QStringList args = argumentos(chamada.mid(abre + 1, fecha - abre - 1));
        const QString resultado = chamada.mid(fecha + 4);
        const bool zero = resultado == u'0' || resultado.startsWith(QStringLiteral("0 "));
        if (nome == u"connect" && args.value(1).contains(portaDoBanco)) {
            doBanco.insert(args.value(0));
        } else if (nome == u"close") {
            doBanco.remove(args.value(0));
        } else if ((nome == u"write" || nome == u"writev" || nome == u"sendto" || nome == u"sendmsg") && doBanco.contains(args.value(0))) {
            if (resultado.toLongLong() > 0)
                ++rastro.idasAoBanco;
        } else if (nome == u"futex" && resultado.contains(QStringLiteral("ETIMEDOUT"))) {
            // A wait on a condition or a lock with a timeout that ran out (QWaitCondition::wait(ms),
            // a timed join): a FUTEX_WAIT's timeout is its length, a FUTEX_WAIT_BITSET's an hour.
            rastro.esperas << chamada;
            if (args.value(1).startsWith(QStringLiteral("FUTEX_WAIT")) && !args.value(1).contains(QStringLiteral("BITSET")))
                rastro.esperasMs += qMax<qint64>(0, duracaoMs(args.value(3)));
        } else if (const qint64 ms = esperaPedidaMs(nome, args); ms > 0 && zero) {
            const bool sono = nome.endsWith(QStringLiteral("sleep"));
            if (sono && args.value(1).contains(QStringLiteral("TIMER_ABSTIME"))) {
                rastro.esperas << chamada;  // until an hour: its length is not in the call
            } else if (!(sono && ms == tiqueDaAberturaMs)) {
                rastro.esperas << chamada;
                rastro.esperasMs += ms;
            }
        }
    }
    return rastro;
}

} // namespace MedicaoBench
