/*
 * Moves a reservation already named by IdReserva and IdQuarto to a new period with an agreed daily
 * price, taking an advance when one is typed. The constructor only builds the form and wires
 * Return through the fields. Button2Click does the work: it reads and checks the dates and both
 * values, asks about the cash box, then runs the cash-box step and Reservas::TransfereReserva in
 * one Transaction::run call. DataEntrada, DataSaida, ValorCombinado and ValorEntrada are written
 * only after that call succeeds, just before the dialog is accepted.
 */
#include "reservas/TfmConbReserva.h"

#include "caixa/AberturaCaixa.h"
#include "dialogos/CabecalhoDialogo.h"
#include "Clock.h"
#include "reservas/DatasReserva.h"
#include "dialogos/EditValor.h"
#include "inicio/ModuloDados.h"
#include "reservas/Reservas.h"
#include "inicio/Rotinas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmConbReserva::TfmConbReserva(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmConbReserva"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Reserva"));
    edDataEnt = DatasReserva::novaData(this, QStringLiteral("edDataEnt"));
    edDataSai = DatasReserva::novaData(this, QStringLiteral("edDataSai"));
    Label3 = new QLabel(QStringLiteral("Valor"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    edcombinado = new EditValor(this);
    edcombinado->setObjectName(QStringLiteral("edcombinado"));
    edcombinado->setToolTip(QStringLiteral("Preço Diário"));
    edcombinado->setText(QStringLiteral("0,00"));
    edentrada = new EditValor(this);
    edentrada->setObjectName(QStringLiteral("edentrada"));
    edentrada->setText(QStringLiteral("0,00"));
    Button2 = new QPushButton(QStringLiteral("&Confirma"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Keeps Fechar from becoming the dialog's default button, so Return pressed while it has focus
    // does not reject the dialog.
    Button1->setAutoDefault(false);

    auto *campos = new QFormLayout;
    campos->setContentsMargins(16, 10, 16, 6);
    campos->addRow(QStringLiteral("Entrada"), edDataEnt);
    campos->addRow(QStringLiteral("Saída"), edDataSai);
    campos->addRow(Label3, edcombinado);
    campos->addRow(QStringLiteral("Adiantamento"), edentrada);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 8);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    janela->addLayout(botoes);
    setMinimumWidth(320);

    // Return moves from the arrival date to the departure date and then to the daily price; Return
    // in the advance field confirms like Button2.
    connect(edDataEnt, &QLineEdit::returnPressed, edDataSai, [this] { edDataSai->setFocus(); });
    connect(edDataSai, &QLineEdit::returnPressed, edcombinado, [this] { edcombinado->setFocus(); });
    connect(edentrada, &QLineEdit::returnPressed, this, &TfmConbReserva::Button2Click);
    connect(Button2, &QPushButton::clicked, this, &TfmConbReserva::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmConbReserva::Button2Click()
{
    QDate chegada, saida;
    // The period is checked against today's date; when it fails, nothing is stored and the dialog
    // stays open.
    if (!DatasReserva::verificaPeriodo(edDataEnt, edDataSai, Clock::today(), chegada, saida))
        return;
    // A value that cannot be read stops the confirmation here, before any database work.
    const auto combinado = edcombinado->leValor();
    if (!combinado)
        return;
    const auto entrada = edentrada->leValor();
    if (!entrada)
        return;
    // A reservation with an advance is moved by a login whose cash box is open.
    std::optional<Money> abertura;
    // This question is asked only for an advance above zero, and before the transaction starts;
    // declining it leaves everything unchanged.
    if (*entrada > Money() && !PerguntaAberturaCaixa(this, abertura))
        return;
    // One timestamp is taken before the transaction and handed to the cash-box step.
    const QDateTime agora = Clock::now();
    const DatabaseError erro = Transaction::run(ModuloDados::atual()->database(), [&]() -> DatabaseError {
        // With an advance of 0,00 the cash box is not touched and only the transfer runs.
        if (*entrada > Money()) {
            DatabaseError e;
            if (!Rotinas::GaranteCaixaAberto(abertura, agora, &e))
                return e;
        }
        return Reservas::TransfereReserva(IdReserva, IdQuarto, chegada, saida, *combinado, 0);
    });
    // Any DatabaseError returned by either step is shown, and the dialog stays open with its
    // fields as typed.
    if (erro.isValid()) {
        Reservas::MostraFalha(erro);
        return;
    }
    DataEntrada = edDataEnt->text();
    DataSaida = edDataSai->text();
    ValorCombinado = *combinado;
    ValorEntrada = *entrada;
    accept();
}
