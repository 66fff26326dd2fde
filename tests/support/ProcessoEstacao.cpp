/*
 * Start-up for a workstation run as its own process: it checks the argument count, scripts the
 * boxes and opens the data module's connection with the programs' account. It then waits until the
 * shared start time.
 */
#include "ProcessoEstacao.h"

#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "inicio/ModuloDados.h"

#include <QByteArray>
#include <QDateTime>
#include <QThread>
#include <cstdio>

bool iniciaEstacao(int argc, char **argv, int argumentos, const char *uso)
{
    // The count must match exactly, including the program name and the start time.
    if (argc != argumentos) {
        std::fprintf(stderr, "uso: %s\n", uso);
        return false;
    }
    ScriptedMessages::install();
    // The programs' account of the test program that started this station.
    ConnectionParameters p = TestDatabase::administratorParameters();
    p.user = qEnvironmentVariable("HOTEL_TEST_PROGRAMS_USER");
    p.password = qEnvironmentVariable("HOTEL_TEST_PROGRAMS_PASSWORD");
    // The first argument names the database; the server and port come from the administrator's
    // parameters.
    p.database = QString::fromLocal8Bit(argv[1]);
    DatabaseError erro;
    if (!Sql::open(QString::fromLatin1(ModuloDados::nomeConexao), p, &erro)) {
        std::fprintf(stderr, "sem conexão: %s\n", qPrintable(erro.message));
        return false;
    }
    return true;
}

void esperaInicio(char **argv, int argumentos)
{
    // A start time that is not a number reads as 0, so there is no wait.
    const qint64 inicio = QByteArray(argv[argumentos - 1]).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < inicio)
        QThread::msleep(5);
}
