#pragma once

#include "caixa/LimiteValor.h"
#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class DataSet;

// The routines every program shares, working on the program's data module
// (ModuloDados::atual()). What differs between programs (the audit texts) comes from the
// data module, not from copies of these functions.
namespace Rotinas {

// One audit row: now, the code, the program's text for the code, the current login.
bool RegistraAnormalidade(int codigo, const QString &texto = {});
// The same row written on the connection of the caller's transaction: a failure is handed back
// (for the caller to roll back and report) instead of shown.
DatabaseError RegistraAnormalidadeEm(QSqlDatabase db, int codigo, const QString &texto);

// SaldoCaixa := the current login's balance (the balance of its latest row; 0 with none).
// A read that fails is no balance: the error box is shown, SaldoCaixa stays as it was and the
// answer is false, for the caller to stop.
bool AtualizaSaldoCaixa();
// CaixaAberto := the current login has cash rows. A read that fails says nothing about the box:
// the error box is shown, CaixaAberto stays as it was and the answer is false.
bool VerificaCaixaAberto();
// One cash row with the balance the caller computed; the memo, behind the program's prefix
// (ModuloDados::PrefixoMemorandoCaixa), is cut to 50 characters.
bool LancaMovimentoCaixa(const QString &memorando, const QString &tipoLanc, const QString &sinal,
                         const QDateTime &dataHora, Money valor, Money saldoFinal, DatabaseError *erro = nullptr);
// The current login's cash box as it stands on its locked rows: open when it has rows, and
// the balance of its latest row. Locks the login's user row first, so two workstations of one
// login take turns while other logins never wait; run it inside the transaction that writes.
// The lock is taken once per transaction: later calls in it answer from what the first found,
// kept up to date by LancaMovimentoCaixa.
struct EstadoCaixa {
    bool aberto = false;
    Money saldo;
    // The highest and the lowest running balance of the book since its opening, in the order
    // its closing moves the rows into the general cash (by time, then as written): what the
    // general cash must be able to take for it (a row written before kept none: its balance).
    Money saldoMaximo;
    Money saldoMinimo;
    QDateTime ultimaDataHora;  // the book's latest time: a row stamped before it goes ahead of rows written
};
std::optional<EstadoCaixa> TravaCaixa(DatabaseError *erro = nullptr);
// For a transaction that removes or rewrites the login's cash rows by other means: the next
// TravaCaixa in it reads them again.
void EsqueceCaixaTravado();
// The general cash and the other logins' open books (LimiteValor::LeOutrosCaixas), read once in
// the transaction that locked this login's cash (TravaCaixa, taken here when it was not yet).
std::optional<LimiteValor::OutrosCaixas> OutrosCaixas(DatabaseError *erro = nullptr);
// One cash row whose balance is computed here on the locked rows (TravaCaixa). Run it inside
// the transaction that writes what the money pays; returns the new balance. Outside a
// transaction, when the book could then no longer be closed into the general cash
// (LimiteValor::ConfereCaixa: "O caixa não comporta este valor. ..."), or when the server
// refuses, nothing is written and erro says why.
std::optional<Money> LancaMovimentoCaixaComSaldo(const QString &memorando, const QString &tipoLanc,
                                                 const QString &sinal, const QDateTime &dataHora, Money valor,
                                                 DatabaseError *erro = nullptr);
// Opens the cash box with its opening row when, on the locked rows, it is still closed (another
// workstation of the login may have opened it meanwhile: then nothing is written). Inside the
// caller's transaction; false with erro on failure.
bool AbreCaixaSeFechado(const QString &memorando, const QDateTime &dataHora, Money valor, DatabaseError *erro = nullptr);
// Inside the operation's transaction, before its cash rows: the login's cash box is open on the
// locked rows; when it is closed it is opened with abertura (the amount PerguntaAberturaCaixa
// asked); closed and no amount: refused ("O caixa está fechado."), nothing written.
bool GaranteCaixaAberto(const std::optional<Money> &abertura, const QDateTime &agora, DatabaseError *erro = nullptr);
// The new balance after a movement: "+" adds, "-" takes; an opening ("A") starts from the value.
Money SaldoApos(Money saldoAnterior, const QString &tipoLanc, const QString &sinal, Money valor);
// The book after one more row whose balance is saldoFinal. A row stamped at or after the book's
// latest time goes last in the closing's order, where the running balance is the new balance;
// one stamped earlier (a workstation whose clock runs behind) goes ahead of rows already
// written and moves their running balances by its amount: counted as if it moved the farthest.
EstadoCaixa EstadoApos(const EstadoCaixa &antes, const QString &tipoLanc, const QString &sinal, const QDateTime &dataHora,
                       Money valor, Money saldoFinal);
// The balance an amount entering ("+") or leaving ("-") the book at dataHora is checked on top of
// (LimiteValor::ConfereCaixa): the book's balance for a row that goes last in the closing's
// order, its highest (lowest, for an exit) running balance for one that goes ahead of others.
Money SaldoSobOLancamento(const EstadoCaixa &estado, const QString &sinal, const QDateTime &dataHora);

// Moves stock inside the caller's transaction, on the product's locked row: "-" takes the
// quantity out, "+" gives it back. A product sold in fractions (frac_maxima above 0) counts the
// fractions taken from its open unit in cont_frac (see MovimentoFracionado). Quantities are
// the stock's DECIMAL(15,3) in thousandths, so a weighed 0,350 moves exactly. No product: nothing moves.
// The server's error comes back whole (a deadlock or lock wait keeps its code, so the caller's
// Transaction::run repeats the operation); valid means nothing may be written.
DatabaseError MovimentaEstoqueMilesimos(qint64 milesimos, int idEstoque, const QString &sinal);
inline DatabaseError MovimentaEstoque(int quantidade, int idEstoque, const QString &sinal)
{
    return MovimentaEstoqueMilesimos(qint64(quantidade) * 1000, idEstoque, sinal);
}
// The thousandths of a DECIMAL(15,3) read as text ("1.250" gives 1250); 0 for NULL.
qint64 Milesimos(const QVariant &decimal);

// A product of f fractions per unit with c fractions taken from its open unit, after n
// fractions are taken ("-") or given back ("+"): how many whole units leave the stock
// (negative: come back) and the open unit's new count. Exact across unit boundaries: the
// stock's fractions (units × f − c) change by exactly n, and 0 <= cont_frac < f afterwards.
// A product not sold in fractions (f 0 or less) moves n units and keeps its count.
struct MovimentoEstoque {
    qint64 unidades = 0;
    qint64 contFrac = 0;
    bool operator==(const MovimentoEstoque &) const = default;
};
MovimentoEstoque MovimentoFracionado(qint64 fracMaxima, qint64 contFrac, qint64 quantidade, const QString &sinal);

// A pending edit of the query: "Registro em edição. Salvar?" (Yes posts, No cancels); then closes it.
// A save that was refused (a box whose text cannot be saved, a check, the server) leaves the query
// open and editing and gives false: the form stays open for the correction.
bool ConfirmaGravacao(DataSet &query);

// Throw Abort (after the message) when the current login's right is exactly "N", or when it
// could not be read (after the error). TemDireito and LoginTemDireito answer false, and
// NegaDireito true, for a right that could not be read.
void VerificaPermissaoIncluir();
void VerificaPermissaoExcluir();
// What a restricted action says to a login without its right.
inline const QString semPermissao = QStringLiteral("Usuario Não Tem Permissão Para esta Operação");
// The 49 rights columns of permisso, in the table's order; the first 44 are granted to a new user.
const QStringList &ColunasDeDireitos();
// The current login's right is exactly "S" (menus, restricted actions). Only the names of
// ColunasDeDireitos are rights: any other name is refused without asking the database.
bool TemDireito(const QString &direito);
// The same for a login that is not (yet) the current one: the login dialog's check of a program's right.
bool LoginTemDireito(const QString &login, const QString &direito);
// The current login's right is exactly "N" (a control that "N" closes and "S" opens).
bool NegaDireito(const QString &direito);

// DiaFeriado := the day is in table feriado. nullopt: the read failed (the error box was shown);
// a price is never chosen on a holiday that could not be read.
std::optional<bool> VerificaFeriado(const QDate &dia);

// The number of a money text: keeps the digits and commas (at most 30), the comma separates
// the centavos ("R$ 1.234,50" gives 1234,50); nothing left gives 0. A text that still cannot be
// read (two commas) shows the conversion error and gives nullopt.
std::optional<Money> ConverteValor(const QString &texto);

// The box for the fiscal printer's last result (RetornoImpressora); nothing for success.
void VerificaRetornoImpressora();
void VerificaRetornoImpressora(int retorno);

// Writes the e-mail message file to the guest(s) (GravaEmail) and opens it with the desktop's
// mail handler; returns the file's path (empty when it could not be written). copiaOculta puts
// the recipients in Bcc: a message to many guests shows none of them the others' addresses.
QString GeraEmail(const QString &destinatario, const QString &nome, const QString &assunto, bool copiaOculta = false);
// Writes that message, from the settings row's sender, name and text, into a new file of the
// program's "Email_Enviado" folder (a second message in the same second gets a name of its own);
// returns its path, empty (after the error box) when it could not be written.
QString GravaEmail(const QString &destinatario, const QString &nome, const QString &assunto, bool copiaOculta = false);

// Thumbnail of a fingerprint picture for the reader kind (G: 260 x 300 frame; others: the picture's own size).
QImage GeraMiniatura(const QImage &imagem, const QString &engine, int largura, int altura);
// Softens the picture in place inside area (left and top 0): each pixel pulls its differing
// neighbours towards itself by fator.
void SuavizaImagem(QImage &imagem, const QRect &area, int fator);

} // namespace Rotinas
