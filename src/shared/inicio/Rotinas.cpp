/*
 * Routines shared by the programs: rights read from the login's permisso row, stock moved in
 * fractions of a unit, audit rows, the login's cash book, e-mail files and image smoothing for
 * thumbnails. Stock and cash writes must run inside a transaction on the program's connection.
 * TravaCaixa locks the login's user row and latest cash row, and keeps what it read in one static
 * record matched by connection, transaction serial and login; LancaMovimentoCaixa then advances
 * that record row by row. LancaMovimentoCaixaComSaldo chains lock, limit check and insert, then
 * updates the data module's SaldoCaixa and CaixaAberto. Everything reaches the connection and the
 * current login through ModuloDados::doPrograma().
 */
#include "inicio/Rotinas.h"
#include "Refusal.h"

#include "caixa/LimiteValor.h"
#include "Clock.h"
#include "DataSet.h"
#include "hospede/MensagemEmail.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "Sql.h"
#include "TextCut.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace Rotinas {
namespace {

// The login's right as its row holds it; nullopt when the read failed (the error was shown): a
// right that could not be read is never taken for one the row holds.
std::optional<QString> direitoDoLogin(const QString &direito, const QString &login = ModuloDados::doPrograma().LoginAtual)
{
    // The column name is one of the code's own list of rights, never whatever a caller passed.
    const qsizetype indice = ColunasDeDireitos().indexOf(direito);
    // An unknown right name only warns and gives an empty value, which matches neither "S" nor
    // "N".
    if (indice < 0) {
        qWarning("Rotinas: \"%s\" não é um direito de permisso", qPrintable(direito));
        return QString();
    }
    SqlQuery q(ModuloDados::doPrograma().database(),
               QStringLiteral("select `%1` from permisso where login = :plogin").arg(ColunasDeDireitos().at(indice)));
    q.bind(QStringLiteral("plogin"), login);
    if (!q.execOrReport())
        return std::nullopt;
    // A login with no permisso row also gives an empty value.
    return q.next() ? q.value(0).toString() : QString();
}
}

namespace {
// Floor division: the whole units in a count of fractions that may be negative.
qint64 divisaoPiso(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}

// Converts a decimal to a whole count of thousandths without passing exact text through floating
// point.
qint64 Milesimos(const QVariant &decimal)
{
    // A NULL column counts as zero.
    if (decimal.isNull())
        return 0;
    // DECIMAL arrives as exact text; whatever else arrives is rounded to the thousandth.
    const QString texto = decimal.toString().trimmed();
    const qsizetype ponto = texto.indexOf(u'.');
    // Text without a point, or with more than three decimals, goes through double and is rounded.
    // For example, "12" gives 12000 and "0.12345" gives 123.
    if (ponto < 0 || texto.size() - ponto - 1 > 3)
        return qRound64(decimal.toDouble() * 1000.0);
    // The sign is read from the text because the integer part of "-0.5" parses as 0. For example,
    // "-1.25" gives -1000 - 250 = -1250.
    const bool negativo = texto.startsWith(u'-');
    const qint64 inteiros = texto.left(ponto).toLongLong();
    // Shorter fractions are padded with zeros, so "3.5" takes "500".
    const qint64 fracao = (texto.mid(ponto + 1) + QStringLiteral("000")).left(3).toLongLong();
    return inteiros * 1000 + (negativo ? -fracao : fracao);
}

// A "-" movement takes from stock (positive n); any other sign returns to it. For example, with 6
// fractions per unit (6000), 4000 already taken from the open unit and 3000 more taken, tomadas is
// 7000: one whole unit leaves and 1000 stay taken.
MovimentoEstoque MovimentoFracionado(qint64 fracMaxima, qint64 contFrac, qint64 quantidade, const QString &sinal)
{
    const qint64 n = sinal == QLatin1String("-") ? quantidade : -quantidade;
    if (fracMaxima <= 0)
        return {n, contFrac};  // a product sold in whole units
    const qint64 tomadas = contFrac + n;  // fractions taken from the open unit, may leave it
    // Floor division keeps the count from 0 up to fracMaxima. Returning 2000 with 1000 taken gives
    // tomadas -1000, so unidades is -1 and the count becomes 5000.
    const qint64 unidades = divisaoPiso(tomadas, fracMaxima);
    return {unidades, tomadas - unidades * fracMaxima};
}

DatabaseError MovimentaEstoqueMilesimos(qint64 milesimos, int idEstoque, const QString &sinal)
{
    // Only "-" and "+" move stock; anything else is refused before any read.
    if (sinal != QLatin1String("-") && sinal != QLatin1String("+"))
        return Refusal::of(QStringLiteral("Movimento de estoque inválido."));
    const QSqlDatabase db = ModuloDados::doPrograma().database();
    // The for update read below holds its row lock only inside a transaction, so outside one
    // nothing is read or written.
    if (!Sql::inTransaction(db)) {
        qCritical("MovimentaEstoque: chamada fora de uma transação; nada foi gravado");
        return Refusal::of(QStringLiteral("Movimento de estoque fora de uma transação."));
    }
    SqlQuery le(db, QStringLiteral("select quantidade, frac_maxima, cont_frac from estoque where idestoque = :pidestoque for update"));
    le.bind(QStringLiteral("pidestoque"), idEstoque);
    if (!le.exec())
        return le.error();
    if (!le.next())
        return {};  // no such product: nothing moves
    // Whole fractions per unit; the count and the movement in thousandths of a fraction.
    const qint64 fracMaxima = qRound64(Milesimos(le.value(1)) / 1000.0) * 1000;
    const MovimentoEstoque m = MovimentoFracionado(fracMaxima, Milesimos(le.value(2)), milesimos, sinal);
    // A product in fractions moves whole units; the units change by the movement alone, so a
    // stock kept with decimals keeps them.
    const qint64 unidadesMil = fracMaxima > 0 ? m.unidades * 1000 : m.unidades;
    // coalesce lets a product with no quantity yet start from zero. The quantity falls by the
    // units, so a negative unit count (a return) raises it.
    SqlQuery grava(db, QStringLiteral("update estoque set quantidade = coalesce(quantidade, 0) - :punidades, cont_frac = :pcont_frac "
                                      "where idestoque = :pidestoque"));
    // Both values are sent as text with three decimals; for example, 1000 thousandths goes as
    // "1.000".
    grava.bind(QStringLiteral("punidades"), QString::number(double(unidadesMil) / 1000.0, 'f', 3))
        .bind(QStringLiteral("pcont_frac"), QString::number(double(m.contFrac) / 1000.0, 'f', 3))
        .bind(QStringLiteral("pidestoque"), idEstoque);
    return grava.exec() ? DatabaseError() : grava.error();
}

namespace {
// Builds the audit insert without running it, so each caller chooses between showing the error and
// returning it. The description comes from the program's own texts, and an empty one is stored as
// NULL.
SqlQuery anormalidade(QSqlDatabase db, int codigo, const QString &texto)
{
    SqlQuery q(db, QStringLiteral("insert into anormal (datahora, codigo, descricao, login) "
                                  " values (:pdatahora, :pcodigo, :pdescricao, :plogin)"));
    const QString descricao = ModuloDados::doPrograma().textoAnormalidade(codigo, texto);
    q.bind(QStringLiteral("pdatahora"), Clock::now())
        .bind(QStringLiteral("pcodigo"), codigo)
        .bind(QStringLiteral("pdescricao"), descricao.isEmpty() ? QVariant() : QVariant(descricao))
        .bind(QStringLiteral("plogin"), ModuloDados::doPrograma().LoginAtual);
    return q;
}
}

// Runs on the program's connection and shows the error on failure.
bool RegistraAnormalidade(int codigo, const QString &texto)
{
    return anormalidade(ModuloDados::doPrograma().database(), codigo, texto).execOrReport();
}

// Runs on the given connection, for example inside a caller's transaction, and hands the error
// back without showing it.
DatabaseError RegistraAnormalidadeEm(QSqlDatabase db, int codigo, const QString &texto)
{
    SqlQuery q = anormalidade(db, codigo, texto);
    return q.exec() ? DatabaseError() : q.error();
}

// Takes the login's latest row by id, not by time. No row leaves a default Money.
bool AtualizaSaldoCaixa()
{
    SqlQuery q(ModuloDados::doPrograma().database(),
               QStringLiteral("select saldofinal from caixa where login = :plogin order by idcaixa desc limit 1"));
    q.bind(QStringLiteral("plogin"), ModuloDados::doPrograma().LoginAtual);
    if (!q.execOrReport())
        return false;
    ModuloDados::doPrograma().SaldoCaixa = q.next() ? Money::fromVariant(q.value(0)) : Money();
    return true;
}

// CaixaAberto becomes true when the login has at least one cash row.
bool VerificaCaixaAberto()
{
    SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("select count(*) as total from caixa where login = :plogin"));
    q.bind(QStringLiteral("plogin"), ModuloDados::doPrograma().LoginAtual);
    if (!q.execOrReport())
        return false;
    ModuloDados::doPrograma().CaixaAberto = q.next() && q.value(0).toInt() != 0;
    return true;
}

namespace {
// What TravaCaixa found, for the rest of the transaction that locked it: the rows stay locked
// until it ends, so only this transaction's own cash rows (LancaMovimentoCaixa) change them.
struct CaixaTravado {
    // The connection, transaction serial and login the lock was taken for. travadoNesta checks all
    // three before the record counts.
    QString conexao;
    quint64 transacao = 0;
    QString login;
    // The book as the locked rows left it, advanced by each row written under the lock.
    EstadoCaixa estado;
    std::optional<LimiteValor::OutrosCaixas> outros;  // read once, at the first cash row
};

// One record per process, so a new lock replaces the previous one.
CaixaTravado &caixaTravado()
{
    static CaixaTravado travado;
    return travado;
}

CaixaTravado *travadoNesta(const QSqlDatabase &db)
{
    CaixaTravado &t = caixaTravado();
    const quint64 transacao = Sql::transactionSerial(db);
    // Serial 0 means no transaction is open. A record from another transaction, connection or
    // login is stale and is not used.
    if (transacao == 0 || t.transacao != transacao || t.conexao != db.connectionName() || t.login != ModuloDados::doPrograma().LoginAtual)
        return nullptr;
    return &t;
}

EstadoCaixa *estadoTravado(const QSqlDatabase &db)
{
    CaixaTravado *t = travadoNesta(db);
    return t ? &t->estado : nullptr;
}

// The program's prefix once: a memo a caller already began with it keeps one.
QString comPrefixo(const QString &memorando)
{
    const QString &prefixo = ModuloDados::doPrograma().PrefixoMemorandoCaixa;
    // With the prefix "Restaurante - ", "Venda" becomes "Restaurante - Venda", while "Restaurante
    // - Venda" stays as it is. An empty prefix leaves every memo unchanged.
    return memorando.startsWith(prefixo) ? memorando : prefixo + memorando;
}
}

bool LancaMovimentoCaixa(const QString &memorando, const QString &tipoLanc, const QString &sinal, const QDateTime &dataHora,
                         Money valor, Money saldoFinal, DatabaseError *erro)
{
    // The book's extremes carry on from its locked rows; outside the lock they are known of no
    // row but this one.
    EstadoCaixa *travado = estadoTravado(ModuloDados::doPrograma().database());
    // Without a lock the book is taken as not yet open, so both extremes are written as this row's
    // final balance.
    const EstadoCaixa depois = EstadoApos(travado ? *travado : EstadoCaixa{}, tipoLanc, sinal, dataHora, valor, saldoFinal);
    SqlQuery q(ModuloDados::doPrograma().database(),
               QStringLiteral("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, saldomaximo, saldominimo, sinal, login)"
                              " values (:pdatahora, :pvalor, :pmemorando, :ptipolanc, :psaldofinal, :psaldomaximo, :psaldominimo,"
                              " :psinal, :plogin)"));
    q.bind(QStringLiteral("pdatahora"), dataHora)
        .bind(QStringLiteral("pvalor"), valor.toVariant())
        .bind(QStringLiteral("pmemorando"), cutToCharacters(comPrefixo(memorando), 50))
        .bind(QStringLiteral("ptipolanc"), tipoLanc)
        .bind(QStringLiteral("psaldofinal"), saldoFinal.toVariant())
        .bind(QStringLiteral("psaldomaximo"), depois.saldoMaximo.toVariant())
        .bind(QStringLiteral("psaldominimo"), depois.saldoMinimo.toVariant())
        .bind(QStringLiteral("psinal"), sinal)
        .bind(QStringLiteral("plogin"), ModuloDados::doPrograma().LoginAtual);
    if (q.exec()) {
        // The cached state advances only after the insert succeeded.
        if (travado)
            *travado = depois;
        return true;
    }
    if (erro)
        *erro = q.error();
    return false;
}

// An opening ("A") sets the balance to the amount. Otherwise "-" subtracts and any other sign
// adds; for example, 100 with "-" 30 gives 70.
Money SaldoApos(Money saldoAnterior, const QString &tipoLanc, const QString &sinal, Money valor)
{
    if (tipoLanc == QLatin1String("A"))
        return valor;
    return sinal == QLatin1String("-") ? saldoAnterior - valor : saldoAnterior + valor;
}

namespace {
// A row at or after the book's latest time, or one where either time is unknown, counts as the
// newest row.
bool vaiPorUltima(const EstadoCaixa &livro, const QDateTime &dataHora)
{
    return !livro.ultimaDataHora.isValid() || !dataHora.isValid() || dataHora >= livro.ultimaDataHora;
}
}

EstadoCaixa EstadoApos(const EstadoCaixa &antes, const QString &tipoLanc, const QString &sinal, const QDateTime &dataHora,
                       Money valor, Money saldoFinal)
{
    // A book with no earlier row starts with balance, maximum and minimum all at this row's final
    // balance.
    EstadoCaixa depois{true, saldoFinal, saldoFinal, saldoFinal, std::max(antes.ultimaDataHora, dataHora)};
    if (!antes.aberto)
        return depois;
    depois.saldoMaximo = antes.saldoMaximo;
    depois.saldoMinimo = antes.saldoMinimo;
    if (tipoLanc == QLatin1String("F"))  // the closing row moves nothing
        return depois;
    // For the newest row, the extremes widen to take in its final balance.
    if (vaiPorUltima(antes, dataHora)) {
        depois.saldoMaximo = std::max(depois.saldoMaximo, saldoFinal);
        depois.saldoMinimo = std::min(depois.saldoMinimo, saldoFinal);
    } else if (sinal == QLatin1String("-")) {
        depois.saldoMinimo -= valor;
    } else {
        depois.saldoMaximo += valor;
    }
    return depois;
}

// The balance a new row's limit is checked against: the current balance for the newest row,
// otherwise the extreme its sign could worsen (the minimum for "-", the maximum for "+").
Money SaldoSobOLancamento(const EstadoCaixa &estado, const QString &sinal, const QDateTime &dataHora)
{
    if (vaiPorUltima(estado, dataHora))
        return estado.saldo;
    return sinal == QLatin1String("-") ? estado.saldoMinimo : estado.saldoMaximo;
}

namespace {
// Sets the error only when the caller passed somewhere to put it, and always gives false.
bool falha(DatabaseError *erro, const DatabaseError &motivo)
{
    if (erro)
        *erro = motivo;
    return false;
}

DatabaseError foraDeTransacao()
{
    return Refusal::of(QStringLiteral("Lançamento de caixa fora de uma transação."));
}
}

// Drops the cached lock, so the next TravaCaixa reads the rows again.
void EsqueceCaixaTravado() { caixaTravado() = {}; }

std::optional<EstadoCaixa> TravaCaixa(DatabaseError *erro)
{
    QSqlDatabase db = ModuloDados::doPrograma().database();
    // Row locks last only until the transaction ends, so a lock taken outside one would protect
    // nothing.
    if (!Sql::inTransaction(db)) {
        falha(erro, foraDeTransacao());
        return std::nullopt;
    }
    // A second call in the same transaction returns the cached state without querying again,
    // including any rows written since the lock was taken.
    if (const EstadoCaixa *jaTravado = estadoTravado(db))
        return *jaTravado;
    // The login's user row is its cash box's lock (a record lock on a unique key): workstations
    // of one login queue here, other logins' cash never meets it.
    SqlQuery trava(db, QStringLiteral("select cntpermisso from permisso where login = :plogin for update"));
    trava.bind(QStringLiteral("plogin"), ModuloDados::doPrograma().LoginAtual);
    if (!trava.exec()) {
        DatabaseError e = trava.error();
        Sql::tellLockedRecordAs(e, QStringLiteral("caixa"));
        falha(erro, e);
        return std::nullopt;
    }
    // A login with no user row has nothing to lock.
    if (!trava.next()) {
        falha(erro, Refusal::of(QStringLiteral("Usuário %1 não cadastrado.").arg(ModuloDados::doPrograma().LoginAtual)));
        return std::nullopt;
    }
    // Latest written row of this login, through the index on (login, idcaixa), and the book's
    // latest time through the one on (login, datahora, idcaixa).
    SqlQuery ultimo(db, QStringLiteral("select saldofinal, coalesce(saldomaximo, saldofinal), coalesce(saldominimo, saldofinal),\n"
                                       "       (select max(datahora) from caixa where login = :plogin)\n"
                                       "from caixa where login = :plogin order by idcaixa desc limit 1 for update"));
    ultimo.bind(QStringLiteral("plogin"), ModuloDados::doPrograma().LoginAtual);
    if (!ultimo.exec()) {
        falha(erro, ultimo.error());
        return std::nullopt;
    }
    EstadoCaixa estado;
    // A login with no cash row at all is left not open, with default balances.
    if (ultimo.next()) {
        estado.aberto = true;
        estado.saldo = Money::fromVariant(ultimo.value(0));
        estado.saldoMaximo = Money::fromVariant(ultimo.value(1));
        estado.saldoMinimo = Money::fromVariant(ultimo.value(2));
        estado.ultimaDataHora = ultimo.value(3).toDateTime();
    }
    // The record is written only after both reads succeeded. outros stays empty until OutrosCaixas
    // fills it.
    caixaTravado() = {db.connectionName(), Sql::transactionSerial(db), ModuloDados::doPrograma().LoginAtual, estado};
    return estado;
}

// Reads the other books once per transaction and keeps them in the lock record. A failed read
// leaves the record empty, so a later call tries again.
std::optional<LimiteValor::OutrosCaixas> OutrosCaixas(DatabaseError *erro)
{
    if (!TravaCaixa(erro))
        return std::nullopt;
    // Not null here, because TravaCaixa has just found or recorded the lock for this transaction,
    // connection and login.
    CaixaTravado *travado = travadoNesta(ModuloDados::doPrograma().database());
    if (!travado->outros) {
        travado->outros = LimiteValor::LeOutrosCaixas(ModuloDados::doPrograma().LoginAtual, erro);
        if (!travado->outros)
            return std::nullopt;
    }
    return travado->outros;
}

// Locks the book, checks the limit against every program's books, writes the row and sets the
// module's SaldoCaixa and CaixaAberto. After the first failure it gives nullopt, with erro set.
std::optional<Money> LancaMovimentoCaixaComSaldo(const QString &memorando, const QString &tipoLanc, const QString &sinal,
                                                 const QDateTime &dataHora, Money valor, DatabaseError *erro)
{
    const auto estado = TravaCaixa(erro);
    if (!estado)
        return std::nullopt;
    // Every program's cash rows: the book must still close into the general cash.
    const auto outros = OutrosCaixas(erro);
    if (!outros)
        return std::nullopt;
    const bool abertura = tipoLanc == QLatin1String("A");
    // An opening replaces the balance instead of adding to it, so it is checked as a "+" from
    // zero.
    if (const DatabaseError e = LimiteValor::ConfereCaixa(*outros, abertura ? Money() : SaldoSobOLancamento(*estado, sinal, dataHora),
                                                          abertura ? QStringLiteral("+") : sinal, valor, QStringLiteral("o caixa"));
        e.isValid()) {
        falha(erro, e);
        return std::nullopt;
    }
    // The new balance is computed from the locked latest row, not from the module's SaldoCaixa.
    const Money saldo = SaldoApos(estado->saldo, tipoLanc, sinal, valor);
    DatabaseError motivo;
    if (!LancaMovimentoCaixa(memorando, tipoLanc, sinal, dataHora, valor, saldo, &motivo)) {
        falha(erro, motivo);
        return std::nullopt;
    }
    ModuloDados::doPrograma().SaldoCaixa = saldo;
    ModuloDados::doPrograma().CaixaAberto = true;
    return saldo;
}

// Writes an opening row only when the login has no cash row; otherwise it returns true without
// writing.
bool AbreCaixaSeFechado(const QString &memorando, const QDateTime &dataHora, Money valor, DatabaseError *erro)
{
    const auto estado = TravaCaixa(erro);
    if (!estado)
        return false;
    if (estado->aberto)
        return true;
    return LancaMovimentoCaixaComSaldo(memorando, QStringLiteral("A"), QStringLiteral("+"), dataHora, valor, erro).has_value();
}

bool GaranteCaixaAberto(const std::optional<Money> &abertura, const QDateTime &agora, DatabaseError *erro)
{
    const auto caixa = TravaCaixa(erro);
    if (!caixa)
        return false;
    if (caixa->aberto)
        return true;
    // With no opening amount given, a closed box is refused instead of opened.
    if (!abertura)
        return falha(erro, Refusal::of(QStringLiteral("O caixa está fechado.")));
    return AbreCaixaSeFechado(QStringLiteral("Abertura do caixa"), agora, *abertura, erro);
}

// Settles a query before closing it. The result is false only when the user chose to save and the
// post failed while the query stayed in edit; the query is then left open.
bool ConfirmaGravacao(DataSet &query)
{
    if (query.isEditing()) {
        // Answering no cancels the edit, and answering yes posts it.
        if (!Messages::ask(QStringLiteral("Registro em edição. Salvar?")))
            query.cancel();
        else if (!query.post() && query.isEditing())
            return false;
    }
    // The query is closed whenever nothing was left in edit, including when it was not editing at
    // all.
    query.close();
    return true;
}

// The only columns direitoDoLogin will select, written as they are used in its query.
const QStringList &ColunasDeDireitos()
{
    static const QStringList colunas{
        QStringLiteral("cclassificacao"), QStringLiteral("cquarto"),        QStringLiteral("chospede"),
        QStringLiteral("cfornecedor"),    QStringLiteral("caliquota"),      QStringLiteral("cformapag"),
        QStringLiteral("ccartao"),        QStringLiteral("cferiados"),      QStringLiteral("crestaurante"),
        QStringLiteral("cproduto"),       QStringLiteral("cdespesa"),       QStringLiteral("cdescontofid"),
        QStringLiteral("rpreco"),         QStringLiteral("rhospede"),       QStringLiteral("rcaixa"),
        QStringLiteral("restoque"),       QStringLiteral("rfornecedor"),    QStringLiteral("rplanoconta"),
        QStringLiteral("rtarifa"),        QStringLiteral("ranormalidade"),  QStringLiteral("rdespesa"),
        QStringLiteral("rquarto"),        QStringLiteral("rselecaocontas"), QStringLiteral("fcontareceber"),
        QStringLiteral("fcontapagar"),    QStringLiteral("ftransferencia"), QStringLiteral("fcaixa"),
        QStringLiteral("fabrircaixa"),    QStringLiteral("ffecharcaixa"),   QStringLiteral("freforcocaixa"),
        QStringLiteral("uexclusaomov"),   QStringLiteral("ufuncionario"),   QStringLiteral("hprereserva"),
        QStringLiteral("hreserva"),       QStringLiteral("hcheckin"),       QStringLiteral("hmapa"),
        QStringLiteral("hcancelar"),      QStringLiteral("halterar"),       QStringLiteral("cogerais"),
        QStringLiteral("coformimporta"),  QStringLiteral("cotarifas"),      QStringLiteral("coformcaptura"),
        QStringLiteral("incluir"),        QStringLiteral("excluir"),        QStringLiteral("desconto"),
        QStringLiteral("CortesiaP"),      QStringLiteral("DescontoP"),      QStringLiteral("AlteraPreco"),
        QStringLiteral("AltPrecoConsumo")};
    return colunas;
}

// True only for "S". An unknown right, a missing row or a failed read all give false.
bool TemDireito(const QString &direito) { return direitoDoLogin(direito) == QLatin1String("S"); }

bool LoginTemDireito(const QString &login, const QString &direito) { return direitoDoLogin(direito, login) == QLatin1String("S"); }

bool NegaDireito(const QString &direito)
{
    const std::optional<QString> valor = direitoDoLogin(direito);
    // True for a failed read or an "N". An empty value or any other text does not deny.
    return !valor || *valor == QLatin1String("N");
}

namespace {
// Throws Abort when the right is "N" (after the refusal) or could not be read (after its error).
void verificaPermissao(const QString &direito, const QString &recusa)
{
    // The error of a failed read has already been shown, so the abort follows without a second
    // box.
    const std::optional<QString> valor = direitoDoLogin(direito);
    if (!valor)
        throw Abort();
    if (*valor == QLatin1String("N")) {
        Messages::error(recusa);
        throw Abort();
    }
}
}

void VerificaPermissaoIncluir()
{
    verificaPermissao(QStringLiteral("incluir"), QStringLiteral("Você não tem permissão para incluir registro. \rContate o gerente!"));
}

void VerificaPermissaoExcluir()
{
    verificaPermissao(QStringLiteral("excluir"), QStringLiteral("Você não tem permissão para excluir registro. \rContate o gerente!"));
}

// After a failed query it gives nullopt and leaves DiaFeriado as it was; otherwise it sets
// DiaFeriado and returns it.
std::optional<bool> VerificaFeriado(const QDate &dia)
{
    SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("select count(*) as total from feriado where dia = :pdia"));
    q.bind(QStringLiteral("pdia"), dia);
    if (!q.execOrReport() || !q.next())
        return std::nullopt;
    ModuloDados::doPrograma().DiaFeriado = q.value(0).toInt() > 0;
    return ModuloDados::doPrograma().DiaFeriado;
}

// Keeps only digits and commas, at most 30 of them, so "R$ 1.234,50" becomes "1234,50". Dots and
// minus signs are dropped.
std::optional<Money> ConverteValor(const QString &texto)
{
    QString kept;
    for (const QChar c : texto) {
        if (kept.size() >= 30)
            break;
        if (c == u',' || (c >= u'0' && c <= u'9'))
            kept += c;
    }
    // Text with no digit or comma reads as zero.
    if (kept.isEmpty())
        kept = QStringLiteral("0");
    // Two or more commas are refused before parsing. The error box quotes the kept text, not the
    // typed one.
    const auto valor = kept.count(u',') > 1 ? std::nullopt : Money::fromUserText(kept);
    if (!valor)
        Messages::error(QStringLiteral("'%1' não é um valor válido.").arg(kept), QStringLiteral("Erro"));
    return valor;
}

// Uses the return code last stored in the data module.
void VerificaRetornoImpressora() { VerificaRetornoImpressora(ModuloDados::doPrograma().RetornoImpressora); }

void VerificaRetornoImpressora(int retorno)
{
    struct Mensagem {
        int retorno;
        bool erro;
        const char *texto;
    };
    static const Mensagem mensagens[] = {
        {0, true, "Erro de Comunicação !"},
        {-1, true, "Erro de Execução na Função. Verifique!"},
        {-2, true, "Parâmetro Inválido !"},
        {-3, false, "Alíquota não programada !"},
        {-4, false, "Arquivo BemaFI32.INI não encontrado. Verifique!"},
        {-5, true, "Erro ao Abrir a Porta de Comunicação"},
        {-6, false, "Impressora Desligada ou Desconectada"},
        {-7, false, "Banco Não Cadastrado no Arquivo BemaFI32.ini"},
        {-8, true, "Erro ao Criar ou Gravar no Arquivo Retorno.txt ou Status.txt"},
        {-18, false, "Não foi possível abrir arquivo INTPOS.001 !"},
        {-19, false, "Parâmetro diferentes !"},
        {-20, false, "Transação cancelada pelo Operador !"},
        {-21, false, "A Transação não foi aprovada !"},
        {-22, false, "Não foi possível terminal a Impressão !"},
        {-23, false, "Não foi possível terminal a Operação !"},
        {-24, false, "Forma de pagamento não programada."},
        {-25, false, "Totalizador não fiscal não programado."},
        {-26, false, "Transação já Efetuada !"},
        {-28, false, "Não há Informações para serem Impressas !"},
    };
    // A code not in the table shows nothing. The erro flag chooses an error box over an
    // information box.
    for (const Mensagem &m : mensagens) {
        if (m.retorno != retorno)
            continue;
        if (m.erro)
            Messages::show({QString::fromUtf8(m.texto), QStringLiteral("Erro"), Messages::Icon::Error, Messages::Buttons::Ok});
        else
            Messages::show({QString::fromUtf8(m.texto), QStringLiteral("Atenção"), Messages::Icon::Information, Messages::Buttons::Ok});
        return;
    }
}

QString GravaEmail(const QString &destinatario, const QString &nome, const QString &assunto, bool copiaOculta)
{
    // The folder comes from pastaDados, so it falls back to the user's own folder when the program
    // folder is read-only.
    const QString pasta = ModuloDados::doPrograma().pastaDados() + QStringLiteral("Email_Enviado");
    QDir().mkpath(pasta);
    const QDateTime agora = Clock::now();
    // The config row is re-read so the hotel name, address and message text are current.
    ModuloDados::doPrograma().leConfiguracao();
    DataSet &config = *ModuloDados::doPrograma().qyConfig;
    const QByteArray mensagem = MensagemEmail::monta({destinatario, nome, assunto, config.field(QStringLiteral("nomehotel")).asString(),
                                                      config.field(QStringLiteral("email")).asString(),
                                                      config.field(QStringLiteral("mensagem")).asString(), copiaOculta},
                                                     agora);
    // A new file each time: the name of a file already there is never taken over.
    for (int ordem = 1; ordem <= 1000; ++ordem) {
        // Up to 1000 numbered names are tried for the same time stamp.
        const QString arquivo = pasta + QDir::separator() + MensagemEmail::nomeArquivo(agora, ordem);
        QFile f(arquivo);
        // NewOnly fails on an existing file, which moves on to the next number. Any other open
        // failure stops the search.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (f.exists())
                continue;
            break;
        }
        // The message lists guests' addresses: its file is its owner's alone.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A short write or a failed flush removes the partial file and stops the search.
        if (f.write(mensagem) == mensagem.size() && f.flush()) {
            f.close();
            return arquivo;
        }
        f.close();
        f.remove();
        break;
    }
    // Reached when every name was taken or the file could not be written; the path returned is
    // empty.
    Messages::error(QStringLiteral("Não foi possível gravar a mensagem na pasta ") + QDir::toNativeSeparators(pasta));
    return {};
}

QString GeraEmail(const QString &destinatario, const QString &nome, const QString &assunto, bool copiaOculta)
{
    const QString arquivo = GravaEmail(destinatario, nome, assunto, copiaOculta);
    if (arquivo.isEmpty())
        return {};
    // The file stays, and its path is returned, even when no program opens it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)))
        Messages::warning(QStringLiteral("Nenhum programa de e-mail abriu a mensagem gravada em ") + QDir::toNativeSeparators(arquivo));
    return arquivo;
}

// Blends each pixel's four neighbours inside the area toward the pixel's own colour, by a strength
// set by fator.
void SuavizaImagem(QImage &imagem, const QRect &area, int fator)
{
    // RGB888 makes every pixel three bytes, which the x * 3 offsets below rely on.
    imagem = imagem.convertToFormat(QImage::Format_RGB888);
    const int left = area.left(), top = area.top();
    const int right = left + area.width(), bottom = top + area.height();
    auto pull = [&](int x, int y, const uchar *p) {
        uchar *n = imagem.scanLine(y) + x * 3;
        // A neighbour already equal to the pixel is left untouched.
        if (n[0] == p[0] && n[1] == p[1] && n[2] == p[2])
            return;
        for (int i = 0; i < 3; ++i)
            n[i] = uchar(int(p[i]) + (int(n[i]) - int(p[i])) * 50 / (fator + 50));
    };
    // The image is changed in place row by row, so a pixel may already have been pulled by an
    // earlier one when its own turn comes.
    for (int y = top; y < bottom && y < imagem.height(); ++y) {
        for (int x = left; x < right && x < imagem.width(); ++x) {
            uchar p[3];
            // The pixel is copied first so that every pull compares against it as it stood.
            std::copy_n(imagem.scanLine(y) + x * 3, 3, p);
            // Neighbours outside the area, or beyond the image, are never changed.
            if (x > left)
                pull(x - 1, y, p);
            if (x < right - 1 && x + 1 < imagem.width())
                pull(x + 1, y, p);
            if (y > top)
                pull(x, y - 1, p);
            if (y < bottom - 1 && y + 1 < imagem.height())
                pull(x, y + 1, p);
        }
    }
}

QImage GeraMiniatura(const QImage &imagem, const QString &engine, int largura, int altura)
{
    // A white canvas, 260 by 300.
    QImage quadro(260, 300, QImage::Format_RGB888);
    quadro.fill(Qt::white);
    // Engine "N" draws the image at its own size from the corner; any other engine scales it to
    // fill the canvas.
    const QRect area = engine == QLatin1String("N") ? QRect(0, 0, imagem.width(), imagem.height()) : QRect(0, 0, 260, 300);
    {
        QPainter p(&quadro);
        p.drawImage(area, imagem);
    }
    // The smoothing is clipped to the canvas, so an image larger than 260 by 300 is not smoothed
    // beyond it.
    SuavizaImagem(quadro, area.intersected(quadro.rect()), 100);
    {
        QPainter p(&quadro);
        p.drawImage(QRect(0, 0, largura, altura), imagem);
    }
    // The result is the top-left largura by altura part of the canvas.
    return quadro.copy(0, 0, largura, altura);
}

} // namespace Rotinas
