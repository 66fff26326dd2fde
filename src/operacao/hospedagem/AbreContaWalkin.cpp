/*
 * Opens a walk-in stay for the room at the current row of dmzDados->qyDesocupado, one step at a
 * time. It asks for confirmation, reads the table rate, shows the values dialog, asks for a cash
 * opening when there is an advance, and lets the user pick the guest. All answers are gathered in
 * one GravacaoWalkin::Dados, and only GravacaoWalkin::Grava writes them. Any step that is
 * cancelled or fails returns false before Grava runs.
 */
#include "hospedagem/AbreContaWalkin.h"

#include "caixa/AberturaCaixa.h"
#include "Clock.h"
#include "quartos/DiariaTabela.h"
#include "quartos/AvisoReservaQuarto.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "dialogos/EditValor.h"
#include "hospedagem/GravacaoWalkin.h"
#include "hospedagem/ImprimeFNRH.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"
#include "hospede/TfmHospedes.h"
#include "dialogos/TfmPrecDir.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The stay's values from the values dialog, which asks about the room's reservations up to the
// typed departure.
bool PedeValores(QWidget *pai, const QString &nomeQuarto, Money proposta, GravacaoWalkin::Dados &d)
{
    TfmPrecDir dialogo(pai);
    dialogo.modoValores(proposta, nomeQuarto);
    const int idQuarto = d.idQuarto;
    // The dialog calls this with the typed departure. Only the room key is captured, not d.
    dialogo.avisoReserva = [idQuarto](const QDate &saida) { return AvisoReservaQuarto(idQuarto, saida); };
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    d.vlDiaria = dialogo.Valor;
    d.adiantamento = dialogo.edentrada->valor().value_or(Money());
    d.idFormaPagamento = dialogo.IdFormaPagamento;
    // At least one guest: 0 becomes 1.
    d.acompanhantes = qMax(1, dialogo.hospedes());
    const QDate saida = dialogo.prevSaida();
    // A departure that is not valid becomes tomorrow at midnight.
    d.prevSaida = QDateTime(saida.isValid() ? saida : QDate::currentDate().addDays(1), QTime());
    d.observacao = dialogo.edObs->toPlainText();
    return true;
}

// The guest registry as a picker: the chosen guest's key and discount.
bool EscolheHospede(QWidget *pai, GravacaoWalkin::Dados &d)
{
    TfmHospedes hospedes(pai);
    hospedes.btLancaHospede->setVisible(true);
    // A cancelled picker, or one with no guest row, returns false.
    if (hospedes.exec() != QDialog::Accepted || !hospedes.qyHospede->isOpen() || hospedes.qyHospede->isEmpty())
        return false;
    d.idHospede = hospedes.qyHospede->value(QStringLiteral("idhospede")).toInt();
    d.desconto = hospedes.qyHospede->value(QStringLiteral("desconto")).toString();
    // A key of 0 or below counts as no guest chosen.
    return d.idHospede > 0;
}

void MostraErro(const DatabaseError &erro) { FailureBox::show(erro); }
} // namespace

bool AbreContaWalkin(QWidget *pai)
{
    DataSet *livres = dmzDados->qyDesocupado;
    if (!livres->isOpen() || livres->isEmpty())
        return false;
    GravacaoWalkin::Dados d;
    d.idQuarto = livres->value(QStringLiteral("idquarto")).toInt();
    d.nomeQuarto = livres->value(QStringLiteral("nome")).toString();
    const QString palavra = dmzDados->DescricaoQuarto.toLower();
    if (!Messages::ask(QStringLiteral("Deseja abrir conta para ") + palavra + QStringLiteral(" \"") + d.nomeQuarto + QStringLiteral("\" ?")))
        return false;

    // A rate that could not be read or does not exist stops the walk-in: nothing is proposed in its place.
    const std::optional<Money> proposta =
        Rotinas::DiariaTabela(livres->value(QStringLiteral("idprecosimples")).toInt(), Clock::today());
    if (!proposta)
        return false;
    d.diariaProposta = *proposta;
    dmzDados->IdQuarto = d.idQuarto;
    if (!PedeValores(pai, d.nomeQuarto, d.diariaProposta, d))
        return false;
    // The money step comes before anything is written.
    if (d.adiantamento != Money() && !PerguntaAberturaCaixa(pai, d.abertura))
        return false;
    if (!EscolheHospede(pai, d))
        return false;
    dmzDados->IdHospede = d.idHospede;

    // The registration form is offered only when config "fnrh" is "S", and it is shown before the
    // stay is written.
    if (dmzDados->qyConfig->field(QStringLiteral("fnrh")).asString() == QLatin1String("S")
        && Messages::ask(QStringLiteral("Deseja visualizar a impressão da Ficha Nacional de Registro de Hóspede?")))
        ImprimeFNRH(pai, d.idHospede, d.nomeQuarto);

    DatabaseError erro;
    // A failed write shows its error and returns false.
    if (!GravacaoWalkin::Grava(d, &erro)) {
        MostraErro(erro);
        return false;
    }
    return true;
}
