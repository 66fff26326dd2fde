/*
 * Runs the lookup dialog over cidade with the caller's title. It returns true only when the user
 * accepts and the chosen row has a key above zero. idCidade is written whenever the dialog is
 * accepted, even when the result is false.
 */
#include "hospede/PesquisaCidade.h"

#include "DataSet.h"
#include "dialogos/TfmPesquisa.h"

#include <QLabel>

bool PesquisaCidade(QWidget *parent, const QString &titulo, int &idCidade)
{
    TfmPesquisa pesquisa(parent);
    pesquisa.MontaPesquisa(QStringLiteral("idcidade:idcidade:N,nomecidade:Cidade:S,idestado:Estado:S,idpais:País:S"),
                           QStringLiteral("cidade"), QStringLiteral("nomecidade,idestado,idpais"));
    pesquisa.lbDescricao->setText(titulo);
    if (pesquisa.exec() != QDialog::Accepted)
        return false;
    idCidade = pesquisa.qyPesquisa->value(QStringLiteral("idcidade")).toInt();
    return idCidade > 0;
}
