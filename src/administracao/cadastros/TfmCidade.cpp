/*
 * Edits cities on the data module's shared qyCidade. The state and country are picked from combo
 * boxes fed by qyEstado and qyPais, the same queries TfmEstado and TfmPais edit. The name is
 * checked on save and on leaving its box. After a navigator save, the row is checked again for
 * name, state and country.
 */
#include "cadastros/TfmCidade.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QLineEdit>

TfmCidade::TfmCidade(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Cidade"), parent)
{
    setObjectName(QStringLiteral("fmCidade"));
    defineConsulta(dmzDados->qyCidade, QStringLiteral("select * from cidade"),
                   Opcoes{.instalaTratadores = false, .eventosDeExclusao = false});
    abre();

    edCidade = FieldBinding::newLineEdit(this, QStringLiteral("edCidade"), dmzDados->qyCidade, QStringLiteral("nomecidade"), FieldBinding::Case::Upper);
    edUf = new QComboBox(this);
    edUf->setObjectName(QStringLiteral("edUf"));
    // The country list passes nome first, but the state list passes idestado in all three places,
    // and edUf is sized below for four characters.
    ligaLista(edUf, dmzDados->qyEstado, QStringLiteral("idestado"), QStringLiteral("idestado"), QStringLiteral("idestado"));
    edPais = new QComboBox(this);
    edPais->setObjectName(QStringLiteral("edPais"));
    ligaLista(edPais, dmzDados->qyPais, QStringLiteral("nome"), QStringLiteral("idpais"), QStringLiteral("idpais"));
    edUf->setMinimumContentsLength(4);
    edUf->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    edPais->setMinimumContentsLength(20);
    adicionaCampo(QStringLiteral("Cidade"), edCidade);
    adicionaCampo(QStringLiteral("UF"), edUf);
    adicionaCampo(QStringLiteral("País"), edPais);

    // Search entries read column:caption:letter, with N for the numeric id and S for text. The
    // last select and :pidcidade reload a chosen city by idcidade.
    defineLocalizar({QStringLiteral("idcidade:idcidade:N,nomecidade:Cidade:S,idestado:Estado:S,idpais:País:S"),
                     QStringLiteral("cidade"), QStringLiteral("nomecidade,idestado,idpais"), QStringLiteral("idcidade"),
                     QStringLiteral("select * from cidade where idcidade = :pidcidade"), QStringLiteral("pidcidade")});
    exigeAoGravar(edCidade, QStringLiteral("nomecidade"), QStringLiteral("Favor informar a cidade!"));
    exigeAoSair(edCidade, QStringLiteral("Favor informar o nome da cidade"));
}

void TfmCidade::aposIncluir(DataSet &) { edCidade->setFocus(); }

void TfmCidade::aposGravarPeloNavegador(DataSet &ds)
{
    const struct {
        const char *campo;
        QWidget *caixa;
        QString mensagem;
    } faltas[] = {
        {"nomecidade", edCidade, QStringLiteral("Favor informar o nome da cidade")},
        {"idestado", edUf, QStringLiteral("Favor informar o estado")},
        {"idpais", edPais, QStringLiteral("Favor informar o país")},
    };
    // The array's order sets the priority. With the name filled but state and country both null,
    // only the state warning shows and edUf takes focus, because the loop returns at the first
    // null.
    for (const auto &falta : faltas) {
        if (ds.field(QString::fromLatin1(falta.campo)).isNull()) {
            Messages::warning(falta.mensagem);
            falta.caixa->setFocus();
            return;
        }
    }
}
