// One front-desk workstation taking payments, as a process of its own, so that a test can run
// several at once against one database: each payment is a previous-debt payment of one stay,
// opening the login's cash box first when it looks closed.
//   estacao_caixa <banco> <login> <cnthospedagem> <pagamentos> <inicio em ms desde a época>
// Prints "<falhas> <repetições>" (failed payments; operations run again after a lock conflict).

#include "inicio/ModuloDados.h"
#include "hospede/OperacoesHospede.h"
#include "inicio/Rotinas.h"
#include "ScriptedMessages.h"
#include "Sql.h"

#include <QApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

namespace {
class DadosEstacao : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "uso: estacao_caixa banco login cnthospedagem pagamentos inicio\n");
        return 2;
    }
    ScriptedMessages::install();
    ConnectionParameters p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = qEnvironmentVariableIntValue("HOTEL_TEST_PORT");
    // The programs' account of the test program that started this desk.
    p.user = qEnvironmentVariable("HOTEL_TEST_PROGRAMS_USER");
    p.password = qEnvironmentVariable("HOTEL_TEST_PROGRAMS_PASSWORD");
    p.database = QString::fromLocal8Bit(argv[1]);
    DatabaseError erro;
    if (!Sql::open(QString::fromLatin1(ModuloDados::nomeConexao), p, &erro)) {
        std::fprintf(stderr, "sem conexão: %s\n", qPrintable(erro.message));
        return 2;
    }
    DadosEstacao dados;
    dados.LoginAtual = QString::fromLocal8Bit(argv[2]);
    const int cntHospedagem = QByteArray(argv[3]).toInt();
    const int pagamentos = QByteArray(argv[4]).toInt();
    const qint64 inicio = QByteArray(argv[5]).toLongLong();
    // Every desk starts at the same moment, so the first payments meet a closed cash box together.
    while (QDateTime::currentMSecsSinceEpoch() < inicio)
        QThread::msleep(5);

    int falhas = 0;
    for (int i = 0; i < pagamentos; ++i) {
        Rotinas::VerificaCaixaAberto();
        const std::optional<Money> abertura = dados.CaixaAberto ? std::nullopt : std::optional(Money::fromCents(10000));
        const DatabaseError falha = OperacoesHospede::quitaDebito(cntHospedagem, Money::fromCents(100), QStringLiteral("Pagamento"),
                                                                  abertura, QDateTime::currentDateTime());
        if (falha.isValid()) {
            ++falhas;
            std::fprintf(stderr, "%s %s\n", qPrintable(falha.code), qPrintable(falha.message));
        }
    }
    std::printf("%d %d\n", falhas, Transaction::lockConflictRetries());
    return 0;
}
