/*
 * Turns the inherited search dialog into a picker of open stays. MontaPesquisa sets the columns,
 * the view vw_hospedagem_aberta and the order by name, then room, and this class adds OK and
 * Cancel buttons below. OK runs the inherited Confirma, and hospedagemEscolhida reads the chosen
 * row.
 */
#include "transferencia/TfmListHospedagem.h"

#include "DataSet.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TfmListHospedagem::TfmListHospedagem(QWidget *parent) : TfmPesquisa(parent)
{
    setObjectName(QStringLiteral("fmListHospedagem"));
    lbDescricao->setText(QStringLiteral("Ocupados"));
    MontaPesquisa(QStringLiteral("cnthospedagem:cnthospedagem:N,idquarto:idquarto:N,idhospede:idhospede:N,"
                                 "quarto:Quarto:S,nome:Hóspede:S"),
                  QStringLiteral("vw_hospedagem_aberta"), QStringLiteral("nome,quarto"));
    // qyOcupado is the same data set as the inherited qyPesquisa, read after MontaPesquisa.
    qyOcupado = qyPesquisa;

    // The picker confirms with a button too: charging a guest's bill is not left to Enter alone.
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(10, 0, 10, 10);
    botoes->addStretch(1);
    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    btCancela->setObjectName(QStringLiteral("btCancela"));
    botoes->addWidget(btOk);
    botoes->addWidget(btCancela);
    // The buttons are laid out only when the inherited layout is a box layout; otherwise they are
    // created but not placed.
    if (auto *janela = qobject_cast<QBoxLayout *>(layout()))
        janela->addLayout(botoes);
    connect(btOk, &QPushButton::clicked, this, &TfmListHospedagem::Confirma);
    connect(btCancela, &QPushButton::clicked, this, &QDialog::reject);
}

int TfmListHospedagem::hospedagemEscolhida() const
{
    // A closed or empty list gives 0 rather than reading a missing row.
    if (!qyOcupado->isOpen() || qyOcupado->isEmpty())
        return 0;
    return qyOcupado->value(QStringLiteral("cnthospedagem")).toInt();
}
