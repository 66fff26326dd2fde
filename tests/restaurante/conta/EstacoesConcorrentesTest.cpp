#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

class EstacoesConcorrentesTest : public ProgramaTeste<TdmzDados> {
protected:
    // The rows a statement gives, each as one text: a check lists the rows that break its rule.
    static std::vector<std::string> linhas(const QString &sql)
    {
        QSqlQuery q(TestDatabase::connection());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text()) << "\n" << qPrintable(sql);
        std::vector<std::string> r;
        while (q.next())
            r.push_back(q.value(0).toString().toStdString());
        return r;
    }
    // A map from the first column to the next two in centavos.
    using Quantias = std::map<std::string, std::pair<qint64, qint64>>;
    static Quantias quantias(const QString &sql)
    {
        QSqlQuery q(TestDatabase::connection());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text()) << "\n" << qPrintable(sql);
        Quantias r;
        while (q.next()) {
            auto &[a, b] = r[q.value(0).toString().toStdString()];
            a += Money::fromVariant(q.value(1)).cents();
            b += Money::fromVariant(q.value(2)).cents();
        }
        return r;
    }
    static qint64 numero(const QString &sql) { return TestDatabase::scalar(sql).toLongLong(); }
};

// Ten restaurant workstations (five logins, two desks each), each a process of its own, take the
// same four tables and the open orders, post the same three products, print kitchen tickets,
// finalize accounts paid in cash and charge tables to three guests' stays, all at once. Another
// station getting there first is a refusal the user is told; anything else is a failure. Then the
// money, the stock and the tickets must add up whatever the interleaving was.
TEST_F(EstacoesConcorrentesTest, TenStationsAtOnceFailNothingAndEveryAmountAddsUp)
{
    const QStringList logins{"ANA", "BETO", "CAIO", "DUDA", "EDU"};
    for (const QString &login : logins)
        criaUsuario(login, QStringLiteral("S"));
    TestDatabase::exec("insert into mesa (idmesa, nome, situacao) values (1, '1', 'D'), (2, '2', 'D'), (3, '3', 'D'), (4, '4', 'D')");
    TestDatabase::exec("insert into printers (idprinter, caminho) values (1, 'COZINHA')");
    TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BAR')");
    TestDatabase::exec("insert into estoque (idestoque, descricao, quantidade, venda, frac_maxima, idgrupoestoque, idprinter) values "
                       "(1, 'CERVEJA', 10000, 8.50, 0, 1, 1), (2, 'PASTEL', 10000, 12.90, 0, 1, 1), "
                       "(3, 'REFRIGERANTE', 10000, 5.35, 0, 1, 1)");
    TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'HOSPEDE', 'N')");
    TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'O'), (2, '102', 'O'), (3, '103', 'O')");
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao) values "
                       "(1, 1, 1, 'A', 0, ''), (2, 2, 1, 'A', 0, ''), (3, 3, 1, 'A', 0, '')");

    constexpr int estacoes = 10, rodadas = 20;
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/estacao_restaurante");
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 1500;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int i = 0; i < estacoes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(programa, {TestDatabase::name(), logins.at(i % logins.size()), QString::number(i + 1), QString::number(rodadas),
                            QString::number(1 + i % 3), QString::number(inicio)});
        processos.push_back(std::move(p));
    }
    int falhas = 0, recusas = 0, repeticoes = 0;
    std::map<std::string, qint64> impresso;
    for (auto &p : processos) {
        ASSERT_TRUE(p->waitForFinished(300000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        const QList<QByteArray> saida = p->readAllStandardOutput().trimmed().split('\n');
        const QList<QByteArray> contagens = saida.value(0).split(' ');
        ASSERT_EQ(contagens.size(), 3);
        falhas += contagens[0].toInt();
        recusas += contagens[1].toInt();
        repeticoes += contagens[2].toInt();
        for (const QByteArray &linha : saida.mid(1))
            impresso[linha.split(' ').value(0).toStdString()] += linha.split(' ').value(1).toLongLong();
        const QByteArray erros = p->readAllStandardError();
        EXPECT_TRUE(erros.isEmpty()) << erros.constData();
    }
    const qint64 fechadas = numero("select (select count(*) from regmesa where Status = 'F' and VFinal is not null)"
                                   " + (select count(*) from refeicao where Status = 'F')");
    const qint64 transferidas = numero("select count(*) from regmesa where Status = 'F' and VFinal is null");
    std::printf("[ estações ] %d estações x %d rodadas: %lld contas finalizadas, %lld mesas transferidas, %d recusas, "
                "%d falhas, %d repetições após conflito de travas\n",
                estacoes, rodadas, fechadas, transferidas, recusas, falhas, repeticoes);
    EXPECT_EQ(falhas, 0) << "no operation fails but for another station getting there first";
    EXPECT_GT(fechadas, 0);
    EXPECT_GT(transferidas, 0);

    // Each login's book: opened once, first, and every balance the one before it plus the row.
    EXPECT_EQ(linhas("select concat_ws(' ', login, idcaixa, tipolanc, sinal, valor, saldofinal, anterior) from ("
                     "  select *, lag(saldofinal) over w as anterior, row_number() over w as n,"
                     "         sum(tipolanc = 'A') over (partition by login) as aberturas"
                     "  from caixa window w as (partition by login order by idcaixa)) c "
                     "where aberturas <> 1 or (n = 1) <> (tipolanc = 'A')"
                     "   or saldofinal <> coalesce(anterior, 0) + if(sinal = '+', valor, -valor)"),
              std::vector<std::string>{});

    // A finalized account is worth its lines, was paid in full, and the book took in what it
    // received and gave back the change: per account name, as the memos name them.
    const QString finalizadas =
        "select r.IdRegMesa, m.nome as rotulo, r.VFinal,"
        "       (select coalesce(sum(VTotal), 0) from consumorefeicao where IdRegMesa = r.IdRegMesa) as consumo,"
        "       (select coalesce(sum(Valor), 0) from pagrefeicao where IdRegMesa = r.IdRegMesa)"
        "     + (select coalesce(sum(valoradiantamento), 0) from adiantamento where idregmesa = r.IdRegMesa) as recebido "
        "from regmesa r join mesa m on m.idmesa = r.IdMesa where r.Status = 'F' and r.VFinal is not null "
        "union all "
        "select p.IdRefeicao, concat('Pedido nº ', p.IdRefeicao), p.VFinal,"
        "       (select coalesce(sum(VTotal), 0) from consumorefeicao where IdRefeicao = p.IdRefeicao),"
        "       (select coalesce(sum(Valor), 0) from pagrefeicao where IdRefeicao = p.IdRefeicao)"
        "     + (select coalesce(sum(valoradiantamento), 0) from adiantamento where IdRefeicao = p.IdRefeicao) "
        "from refeicao p where p.Status = 'F'";
    EXPECT_EQ(linhas("select concat_ws(' ', rotulo, IdRegMesa, VFinal, consumo, recebido) from (" + finalizadas + ") f "
                     "where VFinal <> consumo or recebido < VFinal"),
              std::vector<std::string>{});
    const Quantias contas = quantias("select rotulo, recebido, greatest(recebido - VFinal, 0) from (" + finalizadas + ") f where recebido > 0");
    EXPECT_EQ(quantias("select substring(memorando, length('Restaurante - Pagamento ') + 1), valor, 0 from caixa "
                       "where memorando like 'Restaurante - Pagamento %' "
                       "union all select substring(memorando, length('Restaurante - Troco ') + 1), 0, valor from caixa "
                       "where memorando like 'Restaurante - Troco %' "
                       "union all select memorando, valor, 0 from caixa where memorando not like 'Restaurante - Pagamento %' "
                       "and memorando not like 'Restaurante - Troco %' and tipolanc <> 'A'"),
              contas);

    // A table charged to a room holds no money of its own, and its lines reached the stays once.
    EXPECT_EQ(linhas("select r.IdRegMesa from regmesa r where r.Status = 'F' and r.VFinal is null and ("
                     "exists(select 1 from pagrefeicao where IdRegMesa = r.IdRegMesa) or "
                     "exists(select 1 from adiantamento where idregmesa = r.IdRegMesa))"),
              std::vector<std::string>{});
    EXPECT_EQ(linhas("select concat_ws(' ', count(*), coalesce(sum(c.VTotal), 0)) from consumorefeicao c "
                     "join regmesa r on r.IdRegMesa = c.IdRegMesa where r.Status = 'F' and r.VFinal is null"),
              linhas("select concat_ws(' ', count(*), coalesce(sum(total), 0)) from consumo where tipo = 'RESTAURANTE'"));
    EXPECT_EQ(numero("select count(*) from anormal where codigo = 22"), transferidas);
    EXPECT_EQ(linhas("select IdMesa from regmesa where Status = 'A' group by IdMesa having count(*) > 1"), std::vector<std::string>{});

    // The stock lost exactly what was posted, and the kitchen had every line printed once.
    EXPECT_EQ(linhas("select concat_ws(' ', descricao, quantidade, lancado) from ("
                     "  select e.descricao, e.quantidade, coalesce(sum(c.Quantidade), 0) as lancado from estoque e"
                     "  left join consumorefeicao c on c.IdEstoque = e.idestoque group by e.idestoque) s "
                     "where quantidade <> 10000 - lancado"),
              std::vector<std::string>{});
    std::map<std::string, qint64> marcado;
    for (const std::string &linha : linhas("select concat(Descricao, ' ', cast(sum(Quantidade) as signed)) from consumorefeicao "
                                           "where Impresso = 'S' group by Descricao")) {
        const auto espaco = linha.find(' ');
        marcado[linha.substr(0, espaco)] = std::stoll(linha.substr(espaco + 1));
    }
    EXPECT_EQ(impresso, marcado);
}

} // namespace
