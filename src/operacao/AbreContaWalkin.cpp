/*
 * Opens a walk-in stay for the free room currently selected in qyDesocupado, gathering everything
 * first and writing once at the end. It asks to confirm the room, proposes a rate from the room's
 * price fields and today's date, and asks for the stay values. It opens the cash when there is an
 * advance, lets the user pick the guest, optionally previews the FNRH, and finally calls
 * GravacaoWalkin::Grava with the filled Dados. Any cancel returns false and nothing has been
 * written by then. dmzDados->IdQuarto and IdHospede are set along the way and stay set even when a
 * later step is cancelled.
 */
#include "AbreContaWalkin.h"

#include "AberturaCaixa.h"
#include "DataSet.h"
#include "EditValor.h"
#include "GravacaoWalkin.h"
#include "ImprimeFNRH.h"
#include "Messages.h"
#include "TdmzDados.h"
#include "TfmHospedes.h"
#include "TfmPrecDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The stay's values from the values dialog. The rate is its Edit1; the advance (edentrada), the
// guests (edit2), the expected departure (edPrevSaida), the observation (edObs) and the payment
// form (property IdFormaPagamento) are read where the dialog has them: tomorrow, one guest and
// no advance otherwise.
bool PedeValores(QWidget *pai, const QString &nomeQuarto, Money proposta, GravacaoWalkin::Dados &d)
{
    TfmPrecDir dialogo(pai);
    dialogo.Edit1->setValor(proposta);
    dialogo.Edit1->setEnabled(true);
    dialogo.Label1->setText(QStringLiteral("Valor da diária"));
    dialogo.lbQuarto->setText(nomeQuarto);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    const auto diaria = dialogo.Edit1->valor();
    // A rate that can't be read ends the walk-in just like a cancel.
    if (!diaria)
        return false;
    d.vlDiaria = *diaria;
    // Midnight of tomorrow; it is replaced only by a valid date typed in edPrevSaida.
    d.prevSaida = QDateTime(QDate::currentDate().addDays(1), QTime());
    if (auto *entrada = dialogo.findChild<EditValor *>(QStringLiteral("edentrada")))
        d.adiantamento = entrada->valor().value_or(Money());
    if (auto *hospedes = dialogo.findChild<QLineEdit *>(QStringLiteral("edit2")))
        d.acompanhantes = qMax(1, hospedes->text().toInt());
    if (auto *saida = dialogo.findChild<QLineEdit *>(QStringLiteral("edPrevSaida"))) {
        const QDate data = QDate::fromString(saida->text(), QStringLiteral("dd/MM/yyyy"));
        if (data.isValid())
            d.prevSaida = QDateTime(data, QTime());
    }
    // The observation is read from whichever of the three widget kinds carries that name, tried in
    // this order.
    if (auto *obs = dialogo.findChild<QPlainTextEdit *>(QStringLiteral("edObs")))
        d.observacao = obs->toPlainText();
    else if (auto *obsTexto = dialogo.findChild<QTextEdit *>(QStringLiteral("edObs")))
        d.observacao = obsTexto->toPlainText();
    else if (auto *obsLinha = dialogo.findChild<QLineEdit *>(QStringLiteral("edObs")))
        d.observacao = obsLinha->text();
    // If the dialog has no such property, the value reads as 0.
    d.idFormaPagamento = dialogo.property("IdFormaPagamento").toInt();
    return true;
}

// The guest registry as a picker: the chosen guest's key and discount.
bool EscolheHospede(QWidget *pai, GravacaoWalkin::Dados &d)
{
    TfmHospedes hospedes(pai);
    hospedes.btLancaHospede->setVisible(true);
    // Accepting with no guest row selected counts as a cancel.
    if (hospedes.exec() != QDialog::Accepted || !hospedes.qyHospede->isOpen() || hospedes.qyHospede->isEmpty())
        return false;
    d.idHospede = hospedes.qyHospede->value(QStringLiteral("idhospede")).toInt();
    d.desconto = hospedes.qyHospede->value(QStringLiteral("desconto")).toString();
    // A key of 0 or less also counts as no guest picked.
    return d.idHospede > 0;
}

void MostraErro(const DatabaseError &erro)
{
    // An error without a code is shown as a plain notice with only its message.
    if (erro.code.isEmpty())
        Messages::information(erro.message);
    else
        Messages::error(DataSet::errorText(erro));
}
} // namespace

bool AbreContaWalkin(QWidget *pai)
{
    DataSet *livres = dmzDados->qyDesocupado;
    // With no free room selected, the call returns false without asking anything.
    if (!livres->isOpen() || livres->isEmpty())
        return false;
    GravacaoWalkin::Dados d;
    d.idQuarto = livres->value(QStringLiteral("idquarto")).toInt();
    d.nomeQuarto = livres->value(QStringLiteral("nome")).toString();
    const QString palavra = dmzDados->DescricaoQuarto.toLower();
    if (!Messages::ask(QStringLiteral("Deseja abrir conta para ") + palavra + QStringLiteral(" \"") + d.nomeQuarto + QStringLiteral("\" ?")))
        return false;

    d.diariaProposta = GravacaoWalkin::DiariaProposta(livres->value(QStringLiteral("idprecosimples")).toInt(),
                                                      Money::fromVariant(livres->value(QStringLiteral("preconormal"))),
                                                      Money::fromVariant(livres->value(QStringLiteral("precotemporada"))),
                                                      QDate::currentDate());
    // Set before the values dialog, so the rest of the program sees this room while the dialog is
    // open.
    dmzDados->IdQuarto = d.idQuarto;
    if (!PedeValores(pai, d.nomeQuarto, d.diariaProposta, d))
        return false;
    // The money step comes before anything is written.
    if (d.adiantamento != Money() && !PerguntaAberturaCaixa(pai, d.abertura))
        return false;
    if (!EscolheHospede(pai, d))
        return false;
    dmzDados->IdHospede = d.idHospede;

    // The FNRH is offered only when config.fnrh is "S"; it is only a preview, and a no does not
    // stop the walk-in.
    if (dmzDados->qyConfig->field(QStringLiteral("fnrh")).asString() == QLatin1String("S")
        && Messages::ask(QStringLiteral("Deseja visualizar a impressão da Ficha Nacional de Registro de Hóspede?")))
        ImprimeFNRH(pai, d.idHospede, d.nomeQuarto);

    DatabaseError erro;
    // Grava's failure is the only path here that reports an error; every earlier false is silent.
    if (!GravacaoWalkin::Grava(d, &erro)) {
        MostraErro(erro);
        return false;
    }
    return true;
}
