#include "RespostaPerdida.h"

#include "Sql.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// The client-server protocol's commands the relay reads (the first byte of a command packet).
constexpr char consulta = 0x03;
constexpr char preparo = 0x16;
constexpr char execucao = 0x17;

int conecta(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(quint16(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

bool envia(int s, const char *dados, qsizetype n)
{
    while (n > 0) {
        const ssize_t enviados = ::send(s, dados, size_t(n), MSG_NOSIGNAL);
        if (enviados <= 0)
            return false;
        dados += enviados;
        n -= enviados;
    }
    return true;
}

quint32 quatroBytes(const QByteArray &b, int em)
{
    return quint32(quint8(b[em])) | quint32(quint8(b[em + 1])) << 8 | quint32(quint8(b[em + 2])) << 16
        | quint32(quint8(b[em + 3])) << 24;
}

// Takes the complete packets (3 bytes of length, 1 of sequence, the payload) off the front of the
// bytes seen so far in one direction.
template <typename F> void pacotes(QByteArray &vistos, F &&cada)
{
    while (vistos.size() >= 4) {
        const int tamanho = int(quint8(vistos[0])) | int(quint8(vistos[1])) << 8 | int(quint8(vistos[2])) << 16;
        if (vistos.size() < 4 + tamanho)
            return;
        cada(int(quint8(vistos[3])), vistos.mid(4, tamanho));
        vistos.remove(0, 4 + tamanho);
    }
}

struct Par {
    int cliente;
    int servidor;
    QByteArray doCliente, doServidor;
    QHash<quint32, QByteArray> preparados;  // by the server's statement id
    QByteArray preparando;                  // a prepare's text, until the server gives its id
    bool cortando = false;
    bool silenciado = false;                // the program's side gone, the server's left waiting
    QByteArray retido;                      // the command that never arrived (yet)
    bool calado = false;                    // held: nothing passes, nothing is closed
    std::chrono::steady_clock::time_point desde;  // of the silence
    bool demoraLogin = false;               // Perde::LoginDemora: its log-in is kept from the server
};

// A connection of the silent network: taken, and nothing more.
struct Calada {
    int cliente;
    std::chrono::steady_clock::time_point desde;
};
} // namespace

RespostaPerdida::RespostaPerdida(const QString &comando, const QString &depoisDe, Perde perde, Depois depois, QSqlDatabase db)
    : m_db(db), m_portaServidor(db.port()), m_perde(perde), m_depois(depois)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    const int sim = 1;
    ::setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (::bind(m_escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 || ::listen(m_escuta, 8) != 0
        || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        qWarning("resposta_perdida: no loopback port");
    // The program's next statement opens its connection through the relay.
    Sql::forgetPreparedStatements(m_db);
    m_db.close();
    m_db.setPort(ntohs(endereco.sin_port));
    m_thread = std::thread([this, comando, depoisDe] { repassa(comando, depoisDe); });
}

void RespostaPerdida::soltaComando()
{
    m_solta = true;
    while (!m_soltou)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool RespostaPerdida::programaAlcancaDeNovo(int segundos)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (std::chrono::steady_clock::now() < limite) {
        if (SqlQuery(m_db, QStringLiteral("select 1")).exec())
            return true;
        QTest::qWait(50);
    }
    return false;
}

int RespostaPerdida::tomadasPelosPolls(QTimer *primeira, const QList<QTimer *> &polls)
{
    for (QTimer *poll : polls)
        poll->stop();
    const auto tica = [](QTimer *poll) { QMetaObject::invokeMethod(poll, "timeout"); };
    tica(primeira);
    EXPECT_TRUE(cortou()) << "the first poll never sent the command the network goes silent on";
    for (int vez = 0; vez < 2; ++vez)
        for (QTimer *poll : polls)
            tica(poll);
    return tomadas();
}

RespostaPerdida::~RespostaPerdida()
{
    m_fim = true;
    m_thread.join();
    ::close(m_escuta);
    Sql::forgetPreparedStatements(m_db);
    m_db.close();
    m_db.setPort(m_portaServidor);
}

void RespostaPerdida::repassa(const QString &comando, const QString &depoisDe)
{
    const QRegularExpression corta(comando, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression arma(depoisDe, QRegularExpression::CaseInsensitiveOption);
    bool armado = depoisDe.isEmpty();
    bool demoraLogin = false;  // Perde::LoginDemora: the command has passed
    std::vector<Par> pares;
    std::vector<Calada> caladas;
    int tomadas = 0;
    const auto passouDoLimite = [](std::chrono::steady_clock::time_point desde) {
        return std::chrono::steady_clock::now() - desde > std::chrono::seconds(limiteRetida);
    };
    const auto fecha = [&pares](size_t i) {
        ::close(pares[i].cliente);
        ::close(pares[i].servidor);
        pares.erase(pares.begin() + qsizetype(i));
    };
    while (!m_fim) {
        // At the limit the network comes back whole, for good: a program that never ends its wait
        // goes on, and the test says so.
        const bool limite = std::any_of(caladas.begin(), caladas.end(), [&](const Calada &c) { return passouDoLimite(c.desde); })
                         || std::any_of(pares.begin(), pares.end(), [&](const Par &p) { return p.calado && passouDoLimite(p.desde); });
        if (limite) {
            m_esgotou = true;
            m_cala = false;
            m_retem = false;
        }
        // The silent network ends when the network comes back.
        for (size_t i = caladas.size(); i-- > 0;)
            if (!m_cala) {
                ::close(caladas[i].cliente);
                caladas.erase(caladas.begin() + qsizetype(i));
            }
        for (size_t i = pares.size(); i-- > 0;)
            if (pares[i].calado && !m_retem)
                fecha(i);
        std::vector<pollfd> espera{{m_escuta, POLLIN, 0}};
        for (const Par &p : pares) {
            // A silent pair is not watched: what comes stays where it is.
            espera.push_back({p.calado ? -1 : p.cliente, POLLIN, 0});
            espera.push_back({p.calado ? -1 : p.servidor, POLLIN, 0});
        }
        // A taken connection is watched only for its side giving up.
        for (const Calada &c : caladas)
            espera.push_back({c.cliente, POLLIN, 0});
        // The limit only lets the destructor and a late command be seen: every cut follows the bytes.
        if (::poll(espera.data(), espera.size(), 20) < 0)
            continue;
        const size_t vigiados = pares.size();  // a pair accepted below is watched from the next turn
        for (size_t i = caladas.size(); i-- > 0;) {
            if (!(espera[1 + 2 * vigiados + i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char descartados[512];
            if (::recv(caladas[i].cliente, descartados, sizeof descartados, 0) > 0)
                continue;  // nothing passes
            ::close(caladas[i].cliente);
            caladas.erase(caladas.begin() + qsizetype(i));
        }
        if (espera[0].revents & POLLIN) {
            const int cliente = ::accept(m_escuta, nullptr, nullptr);
            const int servidor = m_recusa || m_cala ? -1 : conecta(m_portaServidor);
            if (m_cala) {
                caladas.push_back({cliente, std::chrono::steady_clock::now()});
                ++tomadas;
            }
            else if (servidor < 0)
                ::close(cliente);  // out of reach: refused as it opens
            else {
                pares.push_back(Par{cliente, servidor, {}, {}, {}, {}});
                pares.back().demoraLogin = demoraLogin;
            }
        }
        for (size_t i = vigiados; i-- > 0;) {
            const pollfd &doCliente = espera[1 + 2 * i];
            const pollfd &doServidor = espera[2 + 2 * i];
            char bytes[65536];
            Par &p = pares[i];
            if (p.calado)
                continue;
            if (p.silenciado) {
                if (m_solta && !p.retido.isEmpty()) {
                    envia(p.servidor, p.retido.constData(), p.retido.size());
                    p.retido.clear();
                }
                // The server answered the late command, or ended the connection (killed).
                if (doServidor.revents & (POLLIN | POLLHUP | POLLERR))
                    fecha(i);
                continue;
            }
            if (doServidor.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.servidor, bytes, sizeof bytes, 0);
                if (n <= 0 || p.cortando) {
                    // The server answered the command: the answer is lost with the connection.
                    if (p.cortando) {
                        m_recusa = m_depois == Depois::ForaDoAlcance;
                        m_cortou = true;
                    }
                    fecha(i);
                    continue;
                }
                envia(p.cliente, bytes, n);
                p.doServidor.append(bytes, n);
                pacotes(p.doServidor, [&p](int sequencia, const QByteArray &conteudo) {
                    // A prepare's first answer: OK, the statement's id, ...
                    if (!p.preparando.isEmpty() && sequencia == 1) {
                        if (!conteudo.isEmpty() && conteudo[0] == 0)
                            p.preparados.insert(quatroBytes(conteudo, 1), p.preparando);
                        p.preparando.clear();
                    }
                });
            }
            if (doCliente.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.cliente, bytes, sizeof bytes, 0);
                if (n <= 0) {
                    fecha(i);
                    continue;
                }
                if (p.demoraLogin) {
                    // The client's first bytes, after the server's greeting: its log-in.
                    p.calado = true;
                    p.desde = std::chrono::steady_clock::now();
                    m_retem = true;
                    ++m_demorados;
                    continue;
                }
                p.doCliente.append(bytes, n);
                bool perdeComando = false;
                bool cala = false;
                bool demora = false;
                pacotes(p.doCliente, [&](int sequencia, const QByteArray &conteudo) {
                    if (sequencia != 0 || conteudo.isEmpty())
                        return;  // the handshake's answers, not a command
                    QByteArray sql;
                    if (conteudo[0] == consulta)
                        sql = conteudo.mid(1);
                    else if (conteudo[0] == preparo)
                        p.preparando = conteudo.mid(1);
                    else if (conteudo[0] == execucao && conteudo.size() >= 5)
                        sql = p.preparados.value(quatroBytes(conteudo, 1));
                    if (sql.isEmpty() || (m_cortou && m_perde != Perde::Demora))
                        return;
                    const QString texto = QString::fromUtf8(sql);
                    if (!armado) {
                        armado = arma.match(texto).hasMatch();
                    } else if (corta.match(texto).hasMatch()) {
                        if (m_perde == Perde::LoginDemora) {
                            demoraLogin = true;
                            m_cortou = true;
                            return;
                        }
                        demora = m_perde == Perde::Demora;
                        cala = m_perde == Perde::Retida || m_perde == Perde::ConexaoRetida;
                        p.cortando = !cala && !demora;
                        perdeComando = m_perde != Perde::Resposta && !cala && !demora;
                    }
                });
                if (demora) {
                    // Kept from the server; its connection passes nothing more.
                    p.calado = true;
                    p.desde = std::chrono::steady_clock::now();
                    m_retem = true;
                    m_cortou = true;
                    ++m_demorados;
                    continue;
                }
                if (perdeComando) {
                    m_recusa = m_depois == Depois::ForaDoAlcance;
                    m_cortou = true;
                    if (m_perde == Perde::Silencio) {
                        ::close(p.cliente);
                        p.cliente = -1;
                        p.silenciado = true;
                        p.retido = QByteArray(bytes, int(n));
                        continue;
                    }
                    fecha(i);
                    continue;
                }
                envia(p.servidor, bytes, n);
                if (cala) {
                    // The command reached the server; from here on the network passes nothing
                    // (Perde::ConexaoRetida: that connection does not).
                    for (Par &q : pares)
                        if (!q.calado && (m_perde == Perde::Retida || &q == &p)) {
                            q.calado = true;
                            q.desde = std::chrono::steady_clock::now();
                        }
                    m_cala = m_perde == Perde::Retida;
                    m_retem = true;
                    m_cortou = true;
                }
            }
        }
        // Told together, after the turn: a connection given up on is never counted as still waiting
        // by a reader that sees a later one taken.
        m_tomadasEsperando = int(caladas.size());
        m_tomadas = tomadas;
        // A late command finds its connection answered or gone.
        if (m_solta && std::none_of(pares.begin(), pares.end(), [](const Par &p) { return p.silenciado; }))
            m_soltou = true;
    }
    m_soltou = true;
    for (size_t i = pares.size(); i-- > 0;)
        fecha(i);
    for (const Calada &c : caladas)
        ::close(c.cliente);
}
