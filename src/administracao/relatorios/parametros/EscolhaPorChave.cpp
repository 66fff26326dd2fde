/*
 * Provides a lookup helper taking the spec as separate strings, and a row builder that pairs a
 * read-only name box with a narrow button.
 */
#include "relatorios/parametros/EscolhaPorChave.h"

#include "DataSet.h"
#include "dialogos/TfmPesquisa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Same flow as the PesquisaChave version: on cancel id and the box stay unchanged; on acceptance
// chave names the key column and the nome column fills the box.
bool EscolhePorChave(QWidget *pai, const QString &titulo, const QString &colunas, const QString &tabela, const QString &campos,
                     const QString &chave, QLineEdit *nome, int &id)
{
    TfmPesquisa pesquisa(pai);
    pesquisa.MontaPesquisa(colunas, tabela, campos);
    pesquisa.lbDescricao->setText(titulo);
    if (pesquisa.exec() != QDialog::Accepted)
        return false;
    id = pesquisa.qyPesquisa->value(chave).toInt();
    nome->setText(pesquisa.qyPesquisa->value(QStringLiteral("nome")).toString());
    return true;
}

// Zero margins let the row line up with its neighbours; the name box takes the spare width through
// stretch 1.
QWidget *LinhaDeEscolha(QWidget *pai, QLineEdit *nome, QPushButton *botao)
{
    auto *grupo = new QWidget(pai);
    auto *l = new QHBoxLayout(grupo);
    l->setContentsMargins(0, 0, 0, 0);
    nome->setReadOnly(true);
    l->addWidget(nome, 1);
    botao->setAutoDefault(false);
    botao->setMaximumWidth(32);
    l->addWidget(botao);
    return grupo;
}
