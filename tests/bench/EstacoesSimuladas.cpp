/*
 * Simulates many desks polling one database server and measures the CPU the server spends.
 * simulaEstacoes reads the server's pid from its pid file, then runs each desk count for the same
 * period twice: once sending statements as text and once as prepared statements. A time-ordered
 * event queue sends each poll when it is due and schedules it again one interval later. The
 * server's CPU time, read from /proc before and after, becomes its share of one core. The server
 * must run on this machine.
 */
#include "EstacoesSimuladas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <queue>
#include <unistd.h>
#include <vector>

namespace MedicaoBench {

namespace {

// CPU seconds the server process used so far (utime + stime of /proc/<pid>/stat).
double cpuDoServidor(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        falha(QStringLiteral("sem /proc/%1/stat: o servidor precisa estar nesta máquina").arg(pid));
    const QByteArray texto = stat.readAll();
    // Fields after the command name in parentheses: state is the 3rd, utime the 14th, stime the 15th.
    const QList<QByteArray> campos = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    // /proc reports clock ticks; dividing by _SC_CLK_TCK turns them into seconds.
    return (campos.value(11).toDouble() + campos.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// One desk's poll due at quandoMs after the clock starts. operator> lets std::greater build a
// min-heap, so the top is the earliest poll.
struct Evento {
    qint64 quandoMs;
    int estacao;
    int consulta;
    bool operator>(const Evento &outro) const { return quandoMs > outro.quandoMs; }
};

} // namespace

void simulaEstacoes(const ConnectionParameters &p, const QList<Consulta> &consultas, const QList<int> &quantidades, int segundos)
{
    ClienteNu admin(p);
    const QByteArray arquivoPid = admin.executa("select @@pid_file").value(0);
    QFile arquivo(QString::fromUtf8(arquivoPid));
    if (!arquivo.open(QIODevice::ReadOnly))
        falha(QStringLiteral("sem o pid do servidor em ") + arquivo.fileName());
    const qint64 pid = arquivo.readAll().trimmed().toLongLong();

    printf("\nestações simuladas (%d s cada):", segundos);
    for (const Consulta &c : consultas)
        printf(" %s a cada %d ms (%lld comandos);", qPrintable(c.nome), c.intervaloMs, qlonglong(c.comandos.size()));
    printf("\n%-10s %12s %16s %16s\n", "estações", "comandos/s", "CPU, como texto", "CPU, preparados");
    for (int quantas : quantidades) {
        double enviadosPorSegundo = 0;
        // Indexed by the bool preparados: 0 holds text, 1 holds prepared.
        double cpus[2] = {0, 0};
        for (const bool preparados : {false, true}) {
            // Each mode gets new connections, so no prepared statement carries over into the text
            // pass.
            std::vector<std::unique_ptr<ClienteNu>> estacoes;
            for (int i = 0; i < quantas; ++i)
                estacoes.push_back(std::make_unique<ClienteNu>(p));
            if (preparados)  // each desk prepares its statements once, before the clock starts
                for (auto &estacao : estacoes)
                    for (const Consulta &c : consultas)
                        for (const QByteArray &comando : c.comandos)
                            estacao->executaPreparado(comando);
            std::priority_queue<Evento, std::vector<Evento>, std::greater<Evento>> agenda;
            for (int e = 0; e < quantas; ++e)
                for (int c = 0; c < consultas.size(); ++c)
                    agenda.push({qint64(consultas[c].intervaloMs) * e / quantas, e, c});
            const double cpuInicial = cpuDoServidor(pid);
            QElapsedTimer relogio;
            relogio.start();
            qint64 enviados = 0;
            const qint64 fimMs = qint64(segundos) * 1000;
            // A poll due at or after the end is never sent. With 0 desks the queue is empty, so
            // only the idle period is measured.
            while (!agenda.empty() && agenda.top().quandoMs < fimMs) {
                const Evento ev = agenda.top();
                agenda.pop();
                // A late poll is sent at once. Rescheduling from the planned time keeps the rate
                // from drifting.
                const qint64 espera = ev.quandoMs - relogio.elapsed();
                if (espera > 0)
                    QThread::msleep(ulong(espera));
                ClienteNu &estacao = *estacoes[size_t(ev.estacao)];
                for (const QByteArray &comando : consultas[ev.consulta].comandos) {
                    if (preparados)
                        estacao.executaPreparado(comando);
                    else
                        estacao.executa(comando);
                }
                enviados += consultas[ev.consulta].comandos.size();
                agenda.push({ev.quandoMs + consultas[ev.consulta].intervaloMs, ev.estacao, ev.consulta});
            }
            // The whole period, also with no desk: the server's own work (its threads' wake-ups, the
            // buffer pool's) is what no desk adds to.
            if (const qint64 resto = fimMs - relogio.elapsed(); resto > 0)
                QThread::msleep(ulong(resto));
            // The period lasts at least segundos because of the final sleep.
            const double decorrido = relogio.elapsed() / 1000.0;
            cpus[preparados] = 100.0 * (cpuDoServidor(pid) - cpuInicial) / decorrido;
            // Assigned in both passes, so the printed rate is the prepared pass's.
            enviadosPorSegundo = double(enviados) / decorrido;
        }
        printf("%-10d %12.0f %15.1f %% %15.1f %%\n", quantas, enviadosPorSegundo, cpus[0], cpus[1]);
        fflush(stdout);
    }
}

} // namespace MedicaoBench
