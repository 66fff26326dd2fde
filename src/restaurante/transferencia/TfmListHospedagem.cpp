#include "transferencia/TfmListHospedagem.h"

#include "DataSet.h"

#include <QLabel>

TfmListHospedagem::TfmListHospedagem(QWidget *parent) : TfmPesquisa(parent)
{
    setObjectName(QStringLiteral("fmListHospedagem"));
    lbDescricao->setText(QStringLiteral("Ocupados"));
    MontaPesquisa(QStringLiteral("cnthospedagem:cnthospedagem:N,idquarto:idquarto:N,idhospede:idhospede:N,"
                                 "quarto:Quarto:S,nome:Hóspede:S"),
                  QStringLiteral("vw_hospedagem_aberta"), QStringLiteral("nome,quarto"));
    qyOcupado = qyPesquisa;
}

int TfmListHospedagem::hospedagemEscolhida() const
{
    if (!qyOcupado->isOpen() || qyOcupado->isEmpty())
        return 0;
    return qyOcupado->value(QStringLiteral("cnthospedagem")).toInt();
}
