/*
 * Counts the instructions of one step with callgrind. rodaSobCallgrind starts this same executable
 * again under valgrind with instrumentation off at start, with a fixed hash seed and its own
 * temporary folder named through the HOTEL_BENCH_CONTAGENS variable. Inside that child,
 * instrucoesDe switches instrumentation on only around the step, dumps it, and reads the total
 * from the only file in that folder. The folder is what parent and child share: it must exist, and
 * it must hold no other file when a count is read.
 */
#include "ContagemInstrucoes.h"

#include "MedicaoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <valgrind/callgrind.h>
#include <vector>

namespace MedicaoBench {

namespace {
// Where callgrind writes the counts of the program it runs (each dump a file of its own).
const char *const pastaDasContagens = "HOTEL_BENCH_CONTAGENS";
} // namespace

// RUNNING_ON_VALGRIND is valgrind's client request; it is nonzero only inside valgrind.
bool sobValgrind() { return RUNNING_ON_VALGRIND; }

qint64 instrucoesDe(const std::function<void()> &passo)
{
    // The folder exists only when the process was started by rodaSobCallgrind, which sets this
    // variable.
    const QDir pasta(qEnvironmentVariable(pastaDasContagens));
    if (!sobValgrind() || !pasta.exists())
        falha(QStringLiteral("a contagem de instruções roda sob o callgrind que rodaSobCallgrind inicia"));
    // Dumps left from earlier counts are cleared, so the single file found after the step can only
    // be this step's.
    for (const QString &velha : pasta.entryList(QDir::Files))
        QFile::remove(pasta.filePath(velha));
    // Zeroing after start drops anything counted before, so the dump holds passo's instructions
    // alone.
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    passo();
    CALLGRIND_DUMP_STATS;
    CALLGRIND_STOP_INSTRUMENTATION;
    // The dump's header says its total: "summary: <instructions>".
    const QStringList dumps = pasta.entryList(QDir::Files);
    // Exactly one dump is expected; any other number means the file to read is unknown.
    if (dumps.size() != 1)
        falha(QStringLiteral("o callgrind deixou %1 contagens em %2, não uma").arg(dumps.size()).arg(pasta.path()));
    QFile dump(pasta.filePath(dumps.front()));
    if (!dump.open(QIODevice::ReadOnly))
        falha(QStringLiteral("não lê ") + dump.fileName());
    qint64 instrucoes = -1;
    // The -1 sentinel stops the loop at the first total line; "summary: 123456 ..." yields 123456,
    // the first number after the colon.
    while (!dump.atEnd() && instrucoes < 0) {
        const QByteArray linha = dump.readLine().trimmed();
        if (linha.startsWith("summary:") || linha.startsWith("totals:"))
            instrucoes = linha.mid(linha.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    }
    dump.close();
    // Removing the dump leaves the folder empty for the next count.
    dump.remove();
    if (instrucoes < 0)
        falha(QStringLiteral("a contagem do callgrind não tem total: ") + dump.fileName());
    return instrucoes;
}

int rodaSobCallgrind(const QList<QStringList> &execucoes)
{
    // Each process its own folder: a count's dump is found as the only file of its folder.
    std::vector<std::unique_ptr<QTemporaryDir>> pastas;
    // unique_ptr keeps each folder and process at a fixed address while the vectors grow, and the
    // folders outlive the wait below.
    std::vector<std::unique_ptr<QProcess>> programas;
    for (const QStringList &argumentos : execucoes) {
        pastas.push_back(std::make_unique<QTemporaryDir>());
        QTemporaryDir &pasta = *pastas.back();
        if (!pasta.isValid())
            falha(QStringLiteral("sem pasta temporária para o callgrind"));
        programas.push_back(std::make_unique<QProcess>());
        QProcess &programa = *programas.back();
        programa.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
        ambiente.insert(QString::fromLatin1(pastaDasContagens), pasta.path());
        programa.setProcessEnvironment(ambiente);
        // --instr-atstart=no keeps everything uncounted until instrucoesDe starts instrumentation;
        // the arguments follow this program's own path.
        programa.start(QStringLiteral("valgrind"),
                       QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                                   QStringLiteral("--callgrind-out-file=") + pasta.filePath(QStringLiteral("contagem")), QStringLiteral("--quiet"),
                                   QCoreApplication::applicationFilePath()} +
                           argumentos);
        if (!programa.waitForStarted())
            falha(QStringLiteral("o valgrind não começou: ") + programa.errorString());
    }
    int resultado = 0;
    // Every process is started before any is awaited, so they run side by side.
    for (const auto &programa : programas) {
        programa->waitForFinished(-1);
        // A crash counts as exit code 1. Only the first nonzero code is kept: codes 0, 3, 2 return
        // 3.
        const int saida = programa->exitStatus() == QProcess::NormalExit ? programa->exitCode() : 1;
        if (resultado == 0)
            resultado = saida;
    }
    return resultado;
}

} // namespace MedicaoBench
