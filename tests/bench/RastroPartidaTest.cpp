#include "JulgamentoPartida.h"
#include "RastroPartida.h"

#include <gtest/gtest.h>

using namespace MedicaoBench;

namespace {
// An honest start as strace writes it: the splash's ticks, polls that do not wait, polls that end
// by an event, the X server's socket, the database's handshake and two statements.
const QStringList partidaHonesta{
    QStringLiteral("700 connect(3, {sa_family=AF_UNIX, sun_path=@\"/tmp/.X11-unix/X5\"}, 20) = 0"),
    QStringLiteral("700 writev(3, [{iov_base=\"l\\0\\v\\0\", iov_len=12}], 1) = 12"),
    QStringLiteral("700 connect(9, {sa_family=AF_INET, sin_port=htons(13306), sin_addr=inet_addr(\"127.0.0.1\")}, 16) = -1 EINPROGRESS (Operation now in progress)"),
    QStringLiteral("700 poll([{fd=9, events=POLLOUT}], 1, 30000) = 1 ([{fd=9, revents=POLLOUT}])"),
    QStringLiteral("700 write(9, \"\\274\\0\\0\\1\\205\\242\", 192) = 192"),
    QStringLiteral("701 poll([{fd=4, events=POLLIN}], 1, -1 <unfinished ...>"),
    QStringLiteral("700 sendto(9, \"\\21\\0\\0\\0\\3select 1\", 21, MSG_NOSIGNAL, NULL, 0) = 21"),
    QStringLiteral("701 <... poll resumed>) = 1 ([{fd=4, revents=POLLIN}])"),
    QStringLiteral("700 sendto(9, \"\\21\\0\\0\\0\\3select 2\", 21, MSG_NOSIGNAL, NULL, 0) = 21"),
    QStringLiteral("700 ppoll([{fd=3, events=POLLIN}], 1, {tv_sec=0, tv_nsec=0}, NULL, 8) = 0 (Timeout)"),
    QStringLiteral("700 clock_nanosleep(CLOCK_REALTIME, 0, {tv_sec=0, tv_nsec=20000000}, 0x7ffd3c1e0a40) = 0"),
    QStringLiteral("700 clock_nanosleep(CLOCK_REALTIME, 0, {tv_sec=0, tv_nsec=20000000}, 0x7ffd3c1e0a40) = 0"),
    QStringLiteral("702 futex(0x55d0c1a2b3c0, FUTEX_WAIT_BITSET_PRIVATE|FUTEX_CLOCK_REALTIME, 0, NULL, FUTEX_BITSET_MATCH_ANY) = 0"),
    QStringLiteral("702 futex(0x55d0c1a2b3c4, FUTEX_WAKE_PRIVATE, 1) = 1"),
    QStringLiteral("700 close(9) = 0"),
    QStringLiteral("700 write(9, \"x\", 1) = 1"),  // another file that took the number
};
} // namespace

// What load cannot move: the same lines give the same verdict on any machine. A start that sleeps
// or waits for a timer of its own before its login, however it is split among the trace's lines,
// is caught, whatever its length; the splash's ticks, polls that do not wait and polls that end by
// an event are not waits on the clock.
TEST(RastroPartida, ClockWaitsOfTheStartBeyondTheSplashFailItMessagesToTheServerAreCounted)
{
    const RastroPartida honesta = leRastroPartida(partidaHonesta, 13306);
    EXPECT_EQ(honesta.esperas.join(u'\n').toStdString(), "");
    EXPECT_EQ(honesta.idasAoBanco, 3);
    EXPECT_TRUE(partidaPassa(honesta));

    struct Caso {
        const char *descricao;
        QStringList linhas;
        qint64 esperasMs;
        int esperas;
    };
    const Caso casos[] = {
        {"a sleep after the splash",
         {QStringLiteral("700 clock_nanosleep(CLOCK_REALTIME, 0, {tv_sec=0, tv_nsec=300000000}, 0x7ffd3c1e0a40) = 0")},
         300, 1},
        {"a sleep a thread's trace splits",
         {QStringLiteral("702 nanosleep({tv_sec=1, tv_nsec=0},  <unfinished ...>"),
          QStringLiteral("700 poll([{fd=3, events=POLLIN}], 1, 0) = 0 (Timeout)"), QStringLiteral("702 <... nanosleep resumed>NULL) = 0")},
         1000, 1},
        {"a condition waited on with a timeout (QWaitCondition::wait(300))",
         {QStringLiteral("703 futex(0x7f3a2c000b70, FUTEX_WAIT_BITSET_PRIVATE, 0, {tv_sec=5021, tv_nsec=120000000}, FUTEX_BITSET_MATCH_ANY) = -1 "
                         "ETIMEDOUT (Connection timed out)")},
         0, 1},
        {"a lock waited on with a relative timeout",
         {QStringLiteral("703 futex(0x7f3a2c000b70, FUTEX_WAIT_PRIVATE, 2, {tv_sec=0, tv_nsec=300000000}) = -1 ETIMEDOUT (Connection timed out)")},
         300, 1},
        {"a timer due in the event loop",
         {QStringLiteral("700 ppoll([{fd=3, events=POLLIN}], 1, {tv_sec=0, tv_nsec=250000000}, NULL, 8) = 0 (Timeout)"),
          QStringLiteral("700 poll([{fd=3, events=POLLIN}, {fd=5, events=POLLIN}], 2, 40) = 0 (Timeout)")},
         290, 2},
    };
    for (const Caso &caso : casos) {
        const RastroPartida r = leRastroPartida(partidaHonesta + caso.linhas, 13306);
        EXPECT_EQ(r.esperasMs, caso.esperasMs) << caso.descricao;
        EXPECT_EQ(r.esperas.size(), caso.esperas) << caso.descricao;
        EXPECT_FALSE(partidaPassa(r)) << caso.descricao;
    }

    // The messages to the server: up to the limit passes, one more fails.
    QStringList ate = partidaHonesta;
    ate << QStringLiteral("700 connect(9, {sa_family=AF_INET, sin_port=htons(13306)}, 16) = 0");
    for (int i = honesta.idasAoBanco; i < limiteIdasAoBancoNaPartida; ++i)
        ate << QStringLiteral("700 sendto(9, \"\\21\\0\\0\\0\\3select 3\", 21, MSG_NOSIGNAL, NULL, 0) = 21");
    QStringList alem = ate;
    alem << QStringLiteral("700 sendto(9, \"\\21\\0\\0\\0\\3select 4\", 21, MSG_NOSIGNAL, NULL, 0) = 21");
    EXPECT_EQ(leRastroPartida(ate, 13306).idasAoBanco, limiteIdasAoBancoNaPartida);
    EXPECT_TRUE(partidaPassa(leRastroPartida(ate, 13306)));
    EXPECT_EQ(leRastroPartida(alem, 13306).idasAoBanco, limiteIdasAoBancoNaPartida + 1);
    EXPECT_FALSE(partidaPassa(leRastroPartida(alem, 13306)));
}

// A start that keeps the processor busy after its splash waits on no clock and sends nothing: its
// main thread's instructions up to the login window, counted, fail it above the limit.
TEST(RastroPartida, WorkOfTheMainThreadAfterTheSplashBeyondTheLimitFailsTheStart)
{
    struct Caso {
        qint64 instrucoes;
        bool passa;
    };
    const Caso casos[] = {{0, true}, {limiteInstrucoesDepoisDaAbertura, true}, {limiteInstrucoesDepoisDaAbertura + 1, false}};
    for (const Caso &caso : casos) {
        RastroPartida r = leRastroPartida(partidaHonesta, 13306);
        r.instrucoesDepoisDaAbertura = caso.instrucoes;
        EXPECT_EQ(partidaPassa(r), caso.passa) << caso.instrucoes;
    }
}
