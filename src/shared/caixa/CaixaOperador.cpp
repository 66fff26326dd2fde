#include "caixa/CaixaOperador.h"

#include "UndecidedOperation.h"
#include "Refusal.h"

#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

#include <QStringList>

#include <algorithm>

namespace CaixaOperador {

namespace {

QSqlDatabase banco() { return ModuloDados::atual()->database(); }

DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

DatabaseError erroDe(const SqlQuery &q) { return q.error().isValid() ? q.error() : motivo(QStringLiteral("Falha no banco de dados.")); }

// The settings row exists from the installation on: every closing locks it first, so closings
// take turns even while the general cash has no row yet to lock (the first two closings of a
// new database). Taken before the login's cash lock, in the order a check-in takes them.
DatabaseError SerializaCaixaGeral()
{
    SqlQuery q(banco(), QStringLiteral("select recibonumero from config limit 1 for update"));
    return q.exec() ? DatabaseError() : erroDe(q);
}

// The general cash's balance from its latest row, locked. Read again until two reads agree:
// a read that waited for another closing's lock resumes on the row it waited for, while that
// closing may have added rows after it.
std::optional<Money> TravaSaldoGeral(DatabaseError *erro)
{
    int anterior = -1;
    for (;;) {
        SqlQuery q(banco(), QStringLiteral("select idcaixageral, saldofinal from caixageral order by idcaixageral desc limit 1 for update"));
        if (!q.exec()) {
            *erro = erroDe(q);
            return std::nullopt;
        }
        if (!q.next())
            return Money();
        const int id = q.value(0).toInt();
        if (id == anterior)
            return Money::fromVariant(q.value(1));
        anterior = id;
    }
}

// ":p0, :p1, ..." for the ids, bound into q.
QString marcadores(int quantos)
{
    QStringList nomes;
    for (int i = 0; i < quantos; ++i)
        nomes << QStringLiteral(":pid%1").arg(i);
    return nomes.join(QStringLiteral(", "));
}

void ligaIds(SqlQuery &q, const QList<int> &ids)
{
    for (int i = 0; i < ids.size(); ++i)
        q.bind(QStringLiteral("pid%1").arg(i), ids[i]);
}

// The rows of the book chosen by onde, as LinhaCaixa reads them.
QString linhasDoLivro(const char *onde)
{
    return QStringLiteral("select idcaixa, datahora, memorando, tipolanc, sinal, valor, saldofinal from caixa\n") + QLatin1String(onde);
}

LinhaCaixa linhaDe(const SqlQuery &q)
{
    return {q.value(0).toInt(),    q.value(1).toDateTime(),           q.value(2).toString(),           q.value(3).toString(),
            q.value(4).toString(), Money::fromVariant(q.value(5)), Money::fromVariant(q.value(6))};
}

// The general cash's running balance after each row of the book, in the order the closing moves
// them, must stay within what its column stores: refused in words before anything is written.
// Every cash entry is checked against this (LimiteValor), so only two entries of two logins in
// the same instant, or rows written before that check, meet it; then the general cash must move
// first, by rows no withdrawal in this book can undo (the closing moves them all): the refusal
// says by how much and how.
DatabaseError CabeNoCaixaGeral(Money saldoGeral, const QList<LinhaCaixa> &linhas)
{
    Money saldo = saldoGeral, maior = saldoGeral, menor = saldoGeral;
    for (const LinhaCaixa &l : linhas) {
        saldo = SaldoGeralApos(saldo, l.tipoLanc, l.sinal, l.valor);
        maior = std::max(maior, saldo);
        menor = std::min(menor, saldo);
    }
    const Money acima = maior - Money::columnMax(), abaixo = -Money::columnMax() - menor;
    if (acima <= Money() && abaixo <= Money())
        return {};
    const bool baixar = acima > Money();
    const QString oQueFazer =
        QStringLiteral("Para fechar este caixa, o saldo do caixa geral precisa %1 ao menos %2: feche antes o caixa de outro usuário "
                       "com saldo %3 desse valor ou mais (%4 nele o leva a isso) e feche este em seguida.")
            .arg(baixar ? QStringLiteral("baixar") : QStringLiteral("subir"), (baixar ? acima : abaixo).toCurrencyText(),
                 baixar ? QStringLiteral("negativo") : QStringLiteral("positivo"),
                 baixar ? QStringLiteral("uma sangria") : QStringLiteral("um reforço"));
    return motivo(QStringLiteral("O caixa não pode ser fechado: o caixa geral, com saldo de %1, não comporta os lançamentos "
                                 "deste caixa.\nO saldo do caixa geral vai no máximo a %2, para mais ou para menos.\n%3")
                      .arg(saldoGeral.toCurrencyText(), Money::columnMax().toCurrencyText(), oQueFazer));
}

} // namespace

Money TarifaCartaoDaLinha(const LinhaCaixa &linha)
{
    if (linha.memorando.startsWith(QStringLiteral("Tarifa do cartão")))
        return linha.valor;
    if (linha.memorando.startsWith(QStringLiteral("Extorno da tarifa do cartão")))
        return -linha.valor;
    return {};
}

Money SaldoGeralApos(Money saldoGeral, const QString &tipoLanc, const QString &sinal, Money valor)
{
    if (tipoLanc == QLatin1String("F"))
        return saldoGeral;
    return sinal == QLatin1String("-") ? saldoGeral - valor : saldoGeral + valor;
}

DatabaseError AbreCaixa(const std::optional<Money> &abertura, const QDateTime &agora)
{
    if (!abertura)
        return {};
    return Transaction::run(banco(), [&]() -> DatabaseError {
        DatabaseError erro;
        if (!Rotinas::GaranteCaixaAberto(abertura, agora, &erro))
            return erro;
        return {};
    });
}

std::optional<Money> PropostaReforco(const QString &login, DatabaseError *erro)
{
    SqlQuery q(banco(), QStringLiteral("select valor from caixageral where login = :plogin and sinal = '+'\n"
                                       "order by datahora desc, idcaixageral desc limit 1"));
    q.bind(QStringLiteral("plogin"), login);
    if (!q.exec()) {
        if (erro)
            *erro = erroDe(q);
        return std::nullopt;
    }
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

DatabaseError LancaReforco(Money valor, const QString &supervisor, const QDateTime &agora)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        DatabaseError erro;
        if (!Rotinas::LancaMovimentoCaixaComSaldo(QStringLiteral("Reforço autorizado por ") + supervisor, QStringLiteral("E"),
                                                  QStringLiteral("+"), agora, valor, &erro))
            return erro;
        return {};
    });
}

QString MemorandoSangria(int idSangria, const QString &motivoDaLista)
{
    return QStringLiteral("Sangria Nº%1  ( %2 )").arg(idSangria).arg(motivoDaLista);
}

QString RecusaValorSangria(Money valor)
{
    return valor > Money() ? QString() : QStringLiteral("Informe Um Valor Para A Sangria !!");
}

DatabaseError LancaSangria(Money valor, int idMotivo, const QString &motivoSangria, const QDateTime &agora, int *idSangria,
                           MemoSangria memo)
{
    if (const QString recusa = RecusaValorSangria(valor); !recusa.isEmpty())
        return motivo(recusa);
    const QString quantia = QStringLiteral("R$ ") + valor.toUserText();
    LostCommit::MadeIn::describe(QStringLiteral("A sangria de ") + quantia);
    return Transaction::run(banco(), [&]() -> DatabaseError {
        SqlQuery tipo(banco(), QStringLiteral("select motivo from motivosangria where idmotivo = :pidmotivo"));
        tipo.bind(QStringLiteral("pidmotivo"), idMotivo);
        if (!tipo.exec())
            return erroDe(tipo);
        if (!tipo.next())
            return motivo(QStringLiteral("Escolha o tipo da sangria."));
        SqlQuery grava(banco(), QStringLiteral("insert into sangrias (valor, motivo, idmotivo, data, operador)\n"
                                               "values (:pvalor, :pmotivo, :pidmotivo, :pdata, :poperador)"));
        grava.bind(QStringLiteral("pvalor"), valor.toVariant())
            .bind(QStringLiteral("pmotivo"), motivoSangria)
            .bind(QStringLiteral("pidmotivo"), idMotivo)
            .bind(QStringLiteral("pdata"), agora)
            .bind(QStringLiteral("poperador"), ModuloDados::atual()->LoginAtual);
        if (!grava.exec())
            return erroDe(grava);
        SqlQuery chave(banco(), QStringLiteral("select last_insert_id()"));
        if (!chave.exec() || !chave.next())
            return erroDe(chave);
        const int id = chave.value(0).toInt();
        LostCommit::MadeIn::describe(QStringLiteral("A sangria Nº%1 de %2").arg(id).arg(quantia));
        DatabaseError erro;
        const QString memorando =
            memo == MemoSangria::Numerado ? MemorandoSangria(id, tipo.value(0).toString()) : QStringLiteral("Sangria");
        if (!Rotinas::LancaMovimentoCaixaComSaldo(memorando, QStringLiteral("S"),
                                                  QStringLiteral("-"), agora, valor, &erro))
            return erro;
        if (idSangria)
            *idSangria = id;
        return {};
    });
}

DatabaseError FechaCaixa(const QDateTime &agora, Fechamento *fechamento)
{
    const QString login = ModuloDados::atual()->LoginAtual;
    Fechamento resultado;
    const DatabaseError erroFinal = Transaction::run(banco(), [&]() -> DatabaseError {
        resultado = {};
        if (const DatabaseError e = SerializaCaixaGeral(); e.isValid())
            return e;
        DatabaseError erro;
        const auto caixa = Rotinas::TravaCaixa(&erro);
        if (!caixa)
            return erro;
        if (!caixa->aberto)
            return motivo(QStringLiteral("O caixa já está fechado."));
        resultado.saldo = caixa->saldo;
        const auto saldoGeral = TravaSaldoGeral(&erro);
        if (!saldoGeral)
            return erro;

        SqlQuery livro(banco(), linhasDoLivro("where login = :plogin order by datahora, idcaixa for update"));
        livro.bind(QStringLiteral("plogin"), login);
        if (!livro.exec())
            return erroDe(livro);
        while (livro.next())
            resultado.linhas << linhaDe(livro);
        if (const DatabaseError e = CabeNoCaixaGeral(*saldoGeral, resultado.linhas); e.isValid())
            return e;

        const QString sinal = caixa->saldo > Money() ? QStringLiteral("+") : QStringLiteral("-");
        if (!Rotinas::LancaMovimentoCaixa(QStringLiteral("Fechamento do caixa"), QStringLiteral("F"), sinal, agora, caixa->saldo,
                                          caixa->saldo, &erro))
            return erro;
        SqlQuery fecho(banco(), linhasDoLivro("where idcaixa = last_insert_id()"));
        if (!fecho.exec() || !fecho.next())
            return erroDe(fecho);
        // In the book's order: after every row of its time or before, ahead of a row a desk with a
        // later clock wrote.
        const LinhaCaixa fechamentoLinha = linhaDe(fecho);
        const auto depois = std::find_if(resultado.linhas.begin(), resultado.linhas.end(), [&](const LinhaCaixa &l) {
            return l.dataHora.isValid() && l.dataHora > fechamentoLinha.dataHora;
        });
        resultado.linhas.insert(depois, fechamentoLinha);
        QList<int> ids;
        for (const LinhaCaixa &linha : resultado.linhas) {
            resultado.tarifaCartao += TarifaCartaoDaLinha(linha);
            ids << linha.idCaixa;
        }

        // The general cash's running balance moves with every row but the closing one.
        SqlQuery copia(banco(), QStringLiteral(
            "insert into caixageral (datahora, idcaixa, valor, saldofinal, login, tipolanc, memorando, sinal)\n"
            "select coalesce(datahora, :pagora), idcaixa, coalesce(valor, 0),\n"
            "  cast(:psaldogeral as decimal(15,2)) + sum(case when tipolanc = 'F' then 0 when sinal = '-' then -coalesce(valor, 0) else coalesce(valor, 0) end)\n"
            "    over (order by datahora, idcaixa rows unbounded preceding),\n"
            "  login, coalesce(tipolanc, ''), memorando, coalesce(sinal, '')\n"
            "from caixa where idcaixa in (%1) order by datahora, idcaixa").arg(marcadores(ids.size())));
        copia.bind(QStringLiteral("pagora"), agora).bind(QStringLiteral("psaldogeral"), saldoGeral->toVariant());
        ligaIds(copia, ids);
        if (!copia.exec())
            return erroDe(copia);
        SqlQuery apaga(banco(), QStringLiteral("delete from caixa where idcaixa in (%1)").arg(marcadores(ids.size())));
        ligaIds(apaga, ids);
        if (!apaga.exec())
            return erroDe(apaga);
        Rotinas::EsqueceCaixaTravado();
        if (copia.numRowsAffected() != ids.size() || apaga.numRowsAffected() != ids.size())
            return motivo(QStringLiteral("O caixa mudou durante o fechamento. Tente novamente."));
        return {};
    });
    if (!erroFinal.isValid()) {
        ModuloDados::atual()->SaldoCaixa = Money();
        ModuloDados::atual()->CaixaAberto = false;
        if (fechamento)
            *fechamento = resultado;
    }
    return erroFinal;
}

} // namespace CaixaOperador
