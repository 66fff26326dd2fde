/*
 * Moves a reservation to other dates and, optionally, to another room. The constructor builds a
 * header, a room group (read-only code and name, with a lookup button) and a date group. Before
 * the dialog is shown, the caller sets IdReserva, IdQuartoAtual and NomeQuarto. showEvent puts the
 * current room into the fields, and the lookup can replace it. Confirming checks the period
 * against today and runs the transfer on the current database. Only when that succeeds are the
 * typed dates copied to DataEntrada and DataSaida and the dialog accepted.
 */
#include "reservas/TfmTransfReserva.h"

#include "dialogos/CabecalhoDialogo.h"
#include "Clock.h"
#include "DataSet.h"
#include "reservas/DatasReserva.h"
#include "inicio/ModuloDados.h"
#include "reservas/Reservas.h"
#include "dialogos/TfmPesquisa.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmTransfReserva::TfmTransfReserva(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTransfReserva"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Transfere Reserva"));

    gbQuarto = new QGroupBox(QStringLiteral("Transfere para outro ") + Reservas::PalavraQuarto().toLower(), this);
    gbQuarto->setObjectName(QStringLiteral("gbQuarto"));
    edidquarto = new QLineEdit(gbQuarto);
    edidquarto->setObjectName(QStringLiteral("edidquarto"));
    edidquarto->setReadOnly(true);
    edidquarto->setMaximumWidth(60);
    edQuarto = new QLineEdit(gbQuarto);
    edQuarto->setObjectName(QStringLiteral("edQuarto"));
    edQuarto->setReadOnly(true);
    Button3 = new QPushButton(QStringLiteral("..."), gbQuarto);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setFixedWidth(32);
    // The lookup and Fechar buttons are not auto-default, so pressing Enter in a field does not
    // open the lookup or close the dialog.
    Button3->setAutoDefault(false);
    auto *quarto = new QHBoxLayout(gbQuarto);
    quarto->addWidget(edidquarto);
    quarto->addWidget(edQuarto, 1);
    quarto->addWidget(Button3);

    auto *GroupBox2 = new QGroupBox(QStringLiteral("Transfere para outra data"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    edDataEnt = DatasReserva::novaData(GroupBox2, QStringLiteral("edDataEnt"));
    edDataSai = DatasReserva::novaData(GroupBox2, QStringLiteral("edDataSai"));
    auto *datas = new QFormLayout(GroupBox2);
    datas->addRow(QStringLiteral("Entrada"), edDataEnt);
    datas->addRow(QStringLiteral("Saída"), edDataSai);

    Button2 = new QPushButton(QStringLiteral("&Confirma"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 8);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 10, 12, 4);
    corpo->addWidget(gbQuarto);
    corpo->addWidget(GroupBox2);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo);
    janela->addLayout(botoes);
    setMinimumWidth(360);

    connect(Button3, &QPushButton::clicked, this, &TfmTransfReserva::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TfmTransfReserva::Button2Click);
    // Fechar rejects the dialog, so DataEntrada and DataSaida keep whatever they held before.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmTransfReserva::showEvent(QShowEvent *evento)
{
    // Filled only while the code is empty: a room picked through the lookup survives the dialog
    // being hidden and shown again.
    if (edidquarto->text().isEmpty()) {
        edidquarto->setText(QString::number(IdQuartoAtual));
        edQuarto->setText(NomeQuarto);
    }
    QDialog::showEvent(evento);
}

void TfmTransfReserva::Button3Click()
{
    TfmPesquisa pesquisa(this);
    // The columns fetched include nome and idquarto, which are read back from qyPesquisa below.
    pesquisa.MontaPesquisa(QStringLiteral("nome:Nome:S,idquarto:Código:S"), QStringLiteral("quarto"), QStringLiteral("nome,idquarto"));
    pesquisa.lbDescricao->setText(QStringLiteral("Quarto"));
    // A cancelled lookup leaves the room shown before it untouched.
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edidquarto->setText(pesquisa.qyPesquisa->value(QStringLiteral("idquarto")).toString());
    edQuarto->setText(pesquisa.qyPesquisa->value(QStringLiteral("nome")).toString());
}

void TfmTransfReserva::Button2Click()
{
    QDate chegada, saida;
    // On false the dialog stays open with the typed dates; on true chegada and saida hold the
    // parsed period.
    if (!DatasReserva::verificaPeriodo(edDataEnt, edDataSai, Clock::today(), chegada, saida))
        return;
    // An empty code falls back to the current room, so a change of dates alone keeps the
    // reservation where it is.
    const int quarto = edidquarto->text().isEmpty() ? IdQuartoAtual : edidquarto->text().toInt();
    const DatabaseError erro = Transaction::run(ModuloDados::atual()->database(), [&] {
        return Reservas::TransfereReserva(IdReserva, quarto, chegada, saida, std::nullopt, 0, Reservas::TextoConflito::Periodo);
    });
    // A valid DatabaseError means the transfer failed; the dialog stays open and the results stay
    // unset.
    if (erro.isValid()) {
        Reservas::MostraFalha(erro);
        return;
    }
    // The results are the texts as typed, stored only after the transfer succeeded.
    DataEntrada = edDataEnt->text();
    DataSaida = edDataSai->text();
    accept();
}
