// One restaurant workstation, as a process of its own, so that a test can run several at once
// against one database. Each round it takes a table (occupying it when free) or an order (a new
// one or one already open), posts a line or two of the shared products, asks for the kitchen
// ticket and now and then closes the account: paid in cash and finalized, or charged to a
// guest's stay.
//   estacao_restaurante <banco> <login> <semente> <rodadas> <cnthospedagem> <inicio em ms desde a época>
// Prints "<falhas> <recusas> <repetições>" (operations that failed; refusals a workstation
// meets when another got there first; operations run again after a lock conflict), then one
// "<descrição> <quantidade>" per product the kitchen tickets printed.

#include "IniFile.h"
#include "ProcessoEstacao.h"
#include "Sql.h"
#include "consumo/LancamentoRestaurante.h"
#include "conta/OperacoesConta.h"
#include "cozinha/ImpressaoCozinha.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasRestaurante.h"
#include "inicio/TdmzDados.h"
#include "transferencia/TransferenciaQuarto.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

using Conta = OperacoesConta::Conta;
using CalculoConta::TipoConta;

// What a workstation meets when another one got there first: the user is told and goes on.
bool recusaLegitima(const DatabaseError &e)
{
    static const QStringList motivos{QStringLiteral("A mesa já está ocupada."),
                                     LancamentoRestaurante::contaEncerrada,
                                     QStringLiteral("Conta já encerrada"),
                                     QStringLiteral("A conta mudou depois que a janela foi aberta."),
                                     QStringLiteral("A mesa tem pagamentos ou adiantamentos.")};
    return e.code.isEmpty() && std::any_of(motivos.begin(), motivos.end(), [&](const QString &m) { return e.message.startsWith(m); });
}

class Estacao {
public:
    Estacao(unsigned semente, int estadia) : m_sorteio(semente), m_estadia(estadia)
    {
        dmzDados->ArqIni = std::make_unique<IniFile>(m_pasta.filePath(QStringLiteral("HOTEL.INI")));
        dmzDados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("COZINHA"), m_pasta.filePath(QStringLiteral("cozinha.prn")));
        m_dinheiro = le(QStringLiteral("select idformapag from formapagamento where descricao = 'DINHEIRO'")).value(0);
        m_mesas = le(QStringLiteral("select idmesa from mesa order by idmesa"));
        m_produtos = le(QStringLiteral("select idestoque from estoque order by idestoque"));
    }

    void rodada()
    {
        const bool mesa = sorteia(10) < 7;
        const std::optional<Conta> conta = mesa ? tomaMesa() : tomaPedido();
        if (!conta)
            return;
        const LancamentoRestaurante::Conta lancamentos{mesa ? LancamentoRestaurante::TipoConta::Mesa : LancamentoRestaurante::TipoConta::Pedido,
                                                       conta->idConta};
        const int linhas = 1 + sorteia(2);
        for (int i = 0; i < linhas; ++i) {
            const LancamentoRestaurante::Item item{m_produtos.value(sorteia(m_produtos.size())), 0, 1000 * (1 + sorteia(3)), {}};
            DatabaseError erro;
            if (!LancamentoRestaurante::LancaItem(lancamentos, item, &erro)) {
                passou(erro);
                return;
            }
        }
        imprimeCozinha(*conta);
        if (sorteia(3) != 0)
            return;
        if (mesa && sorteia(2) == 0)
            passou(TransferenciaQuarto::Transfere(conta->idConta, m_estadia, conta->mesa));
        else
            fecha(*conta);
    }

    void relata() const
    {
        std::printf("%d %d %d\n", m_falhas, m_recusas, Transaction::lockConflictRetries());
        for (auto it = m_impresso.begin(); it != m_impresso.end(); ++it)
            std::printf("%s %d\n", qPrintable(it.key()), it.value());
    }

private:
    int sorteia(qsizetype n) { return int(m_sorteio() % quint32(n)); }

    static QList<int> le(const QString &sql)
    {
        SqlQuery q(dmzDados->database(), sql);
        QList<int> ids;
        if (q.exec())
            while (q.next())
                ids << q.value(0).toInt();
        return ids;
    }

    // Counts the operation's outcome; true when it went through.
    bool passou(const DatabaseError &e)
    {
        if (!e.isValid())
            return true;
        if (recusaLegitima(e)) {
            ++m_recusas;
        } else {
            ++m_falhas;
            std::fprintf(stderr, "%s %s\n", qPrintable(e.code), qPrintable(e.message));
        }
        return false;
    }

    // A table of the map: its open occupation, occupying it when it is free.
    std::optional<Conta> tomaMesa()
    {
        const int idMesa = m_mesas.value(sorteia(m_mesas.size()));
        for (int vez = 0; vez < 2; ++vez) {
            SqlQuery q(dmzDados->database(), QStringLiteral("select situacao, UltimoMovimento, nome from vw_pesquisa_mesa where idmesa = :pidmesa"));
            q.bind(QStringLiteral("pidmesa"), idMesa);
            if (!q.exec() || !q.next()) {
                passou(q.error());
                return std::nullopt;
            }
            if (q.value(0).toString() == QLatin1String("O"))
                return Conta{TipoConta::Mesa, q.value(1).toInt(), q.value(2).toString()};
            const DatabaseError e = Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
                DatabaseError falha;
                Rotinas::OcupaMesa(idMesa, &falha);
                return falha;
            });
            passou(e);  // occupied meanwhile by another station: its occupation is read again
        }
        return std::nullopt;
    }

    // An order: a new one, or one of those open.
    std::optional<Conta> tomaPedido()
    {
        const QList<int> abertos = le(QStringLiteral("select IdRefeicao from refeicao where Status in ('A', 'P', 'E') order by IdRefeicao"));
        if (!abertos.isEmpty() && sorteia(2) == 0)
            return Conta{TipoConta::Pedido, abertos.value(sorteia(abertos.size())), {}};
        DatabaseError erro;
        const std::optional<int> id = LancamentoRestaurante::AbreConta(LancamentoRestaurante::TipoConta::Pedido, &erro);
        if (!id) {
            passou(erro);
            return std::nullopt;
        }
        return Conta{TipoConta::Pedido, *id, {}};
    }

    // The ticket goes to this station's file, read back as the cook would.
    void imprimeCozinha(const Conta &conta)
    {
        const QString arquivo = m_pasta.filePath(QStringLiteral("cozinha.prn"));
        QFile::remove(arquivo);
        const Rotinas::ResultadoCozinha r = conta.tipo == TipoConta::Mesa ? Rotinas::ImprimeItensMesa(Rotinas::BuscaIdMesa(conta.mesa))
                                                                          : Rotinas::ImprimeItensPedido(conta.idConta);
        if (!r.erroBanco.isEmpty() || !r.falhas.isEmpty()) {
            ++m_falhas;
            std::fprintf(stderr, "cozinha: %s %s\n", qPrintable(r.erroBanco), qPrintable(r.falhas.join('|')));
            return;
        }
        QFile f(arquivo);
        if (r.impressos == 0 || !f.open(QIODevice::ReadOnly))
            return;
        static const QRegularExpression produto(QStringLiteral("Produto   : (\\d+) - (\\w+)"));
        for (auto it = produto.globalMatch(QString::fromLatin1(f.readAll())); it.hasNext();) {
            const auto achado = it.next();
            m_impresso[achado.captured(2)] += achado.captured(1).toInt();
        }
    }

    // The closing window: what is due paid in cash (rounded up to ten reais, the change given),
    // sometimes as an advance, until the window shows nothing due; then finalized as it read it.
    void fecha(const Conta &conta)
    {
        Rotinas::VerificaCaixaAberto();
        const std::optional<Money> abertura = dmzDados->CaixaAberto ? std::nullopt : std::optional(Money::fromCents(10000));
        for (int vez = 0; vez < 3; ++vez) {
            DatabaseError erro;
            const std::optional<OperacoesConta::Movimentos> m = OperacoesConta::LeMovimentos(conta, &erro);
            if (!m) {
                passou(erro);
                return;
            }
            const qint64 devido = (m->consumo - m->somaPagamentos() - m->somaAdiantamentos()).cents();
            if (devido <= 0) {
                OperacoesConta::Finalizacao f;
                f.conta = conta;
                f.consumo = m->consumo;
                f.pagamentos = m->somaPagamentos();
                f.adiantamentos = m->somaAdiantamentos();
                f.abertura = abertura;
                passou(OperacoesConta::Finaliza(f, OperacoesConta::DataHoraServidor()));
                return;
            }
            const auto tipo = sorteia(4) == 0 ? OperacoesConta::Tipo::Adiantamento : OperacoesConta::Tipo::Pagamento;
            if (!passou(OperacoesConta::Adiciona(conta, tipo, m_dinheiro, 0, Money::fromCents((devido + 999) / 1000 * 1000))))
                return;
        }
    }

    std::mt19937 m_sorteio;
    int m_estadia = 0;
    int m_dinheiro = 0;
    QList<int> m_mesas, m_produtos;
    QTemporaryDir m_pasta;
    QMap<QString, int> m_impresso;
    int m_falhas = 0, m_recusas = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!iniciaEstacao(argc, argv, 7, "estacao_restaurante banco login semente rodadas cnthospedagem inicio"))
        return 2;
    TdmzDados dados;
    dados.LoginAtual = QString::fromLocal8Bit(argv[2]);
    Estacao estacao(QByteArray(argv[3]).toUInt(), QByteArray(argv[5]).toInt());
    const int rodadas = QByteArray(argv[4]).toInt();
    esperaInicio(argv, argc);
    for (int i = 0; i < rodadas; ++i)
        estacao.rodada();
    estacao.relata();
    return 0;
}
