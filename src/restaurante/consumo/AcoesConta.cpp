/*
 * Implements the shared account actions: each checks the id and a right, asks the user, then runs
 * the operation and its audit row inside Transaction::run, and reports the outcome through
 * MostraRecusa. The anonymous helpers hold the right check with its refusal message and the audit
 * write with code 21.
 */
#include "consumo/AcoesConta.h"

#include "DataSet.h"
#include "FailureBox.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/ModuloDados.h"

namespace AcoesConta {
namespace {

bool temDireito(const QString &direito)
{
    if (Rotinas::TemDireito(direito))
        return true;
    // A missing right is told here, so callers just return false.
    Messages::information(Rotinas::semPermissao);
    return false;
}

DatabaseError audita(const QString &texto) { return Rotinas::RegistraAnormalidadeEm(ModuloDados::atual()->database(), 21, texto); }

} // namespace

bool MostraRecusa(const DatabaseError &erro)
{
    FailureBox::show(erro);
    // Returns true when there was an error, so the callers' !MostraRecusa(...) means written.
    return erro.isValid();
}

bool CancelaItem(const LancamentoRestaurante::Conta &conta, const QString &rotulo, DataSet &itens)
{
    if (conta.id == 0 || itens.isEmpty() || !temDireito(QStringLiteral("excluir")))
        return false;
    // Descricao and the line id are read before the question and the transaction, from the row
    // current when the action began.
    const QString descricao = itens.value(QStringLiteral("Descricao")).toString();
    if (!Messages::ask(QStringLiteral("Deseja Cancelar O Item ") + descricao + QStringLiteral(" ??"), QStringLiteral("AVISO")))
        return false;
    const int idLinha = itens.value(QStringLiteral("IdConsumoRefeicao")).toInt();
    const DatabaseError erro = Transaction::run(ModuloDados::atual()->database(), [&]() -> DatabaseError {
        // The audit row is written only after the cancellation succeeded; the first error is what
        // the lambda returns.
        if (DatabaseError e = LancamentoRestaurante::CancelaItem(conta, idLinha); e.isValid())
            return e;
        return audita(rotulo + QStringLiteral(" - item ") + descricao);
    });
    return !MostraRecusa(erro);
}

bool CancelaConta(const LancamentoRestaurante::Conta &conta, const QString &rotulo, const QString &estadoMostrado)
{
    // The closing window's right for the same cancellation (OperacoesConta::Cancela).
    if (conta.id == 0 || !temDireito(QStringLiteral("DescontoP")))
        return false;
    const Messages::Answer resposta = Messages::show(
        {QStringLiteral("Deseja Cancelar A Conta ??"), QStringLiteral("AVISO"), Messages::Icon::Question, Messages::Buttons::OkCancel});
    // Both Ok and Yes count as consent.
    if (resposta != Messages::Answer::Ok && resposta != Messages::Answer::Yes)
        return false;
    const DatabaseError erro = Transaction::run(ModuloDados::atual()->database(), [&]() -> DatabaseError {
        if (DatabaseError e = LancamentoRestaurante::CancelaConta(conta, estadoMostrado); e.isValid())
            return e;
        return audita(rotulo);
    });
    return !MostraRecusa(erro);
}

} // namespace AcoesConta
