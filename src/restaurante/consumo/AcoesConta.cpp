#include "consumo/AcoesConta.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/ModuloDados.h"

namespace AcoesConta {
namespace {

bool temDireito(const QString &direito)
{
    if (Rotinas::TemDireito(direito))
        return true;
    Messages::information(QStringLiteral("Usuario Não Tem Permissão Para esta Operação"));
    return false;
}

DatabaseError audita(const QString &texto, const QString &falha)
{
    return Rotinas::RegistraAnormalidade(21, texto) ? DatabaseError() : DatabaseError{QString(), falha, QString()};
}

} // namespace

bool MostraRecusa(const DatabaseError &erro)
{
    if (!erro.isValid())
        return false;
    Messages::warning(erro.code.isEmpty() ? erro.message : DataSet::errorText(erro));
    return true;
}

bool CancelaItem(const LancamentoRestaurante::Conta &conta, const QString &rotulo, DataSet &itens)
{
    if (conta.id == 0 || itens.isEmpty() || !temDireito(QStringLiteral("excluir")))
        return false;
    const QString descricao = itens.value(QStringLiteral("Descricao")).toString();
    if (!Messages::ask(QStringLiteral("Deseja Cancelar O Item ") + descricao + QStringLiteral(" ??"), QStringLiteral("AVISO")))
        return false;
    const int idLinha = itens.value(QStringLiteral("IdConsumoRefeicao")).toInt();
    const DatabaseError erro = Transaction::run(ModuloDados::atual()->database(), [&]() -> DatabaseError {
        if (DatabaseError e = LancamentoRestaurante::CancelaItem(conta, idLinha); e.isValid())
            return e;
        return audita(rotulo + QStringLiteral(" - item ") + descricao, QStringLiteral("Erro ao registrar o cancelamento."));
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
    if (resposta != Messages::Answer::Ok && resposta != Messages::Answer::Yes)
        return false;
    const DatabaseError erro = Transaction::run(ModuloDados::atual()->database(), [&]() -> DatabaseError {
        if (DatabaseError e = LancamentoRestaurante::CancelaConta(conta, estadoMostrado); e.isValid())
            return e;
        return audita(rotulo, QStringLiteral("Erro ao registrar o cancelamento."));
    });
    return !MostraRecusa(erro);
}

} // namespace AcoesConta
