/*
 * Sets up the points-of-sale registry on the data module's QyPontosDeVenda, with the standard
 * handlers, the rights check and the delete confirmation turned off, and the Button1 hidden. The
 * query is opened before the code and name boxes are bound to it.
 */
#include "cadastros/TFmPontosDeVenda.h"

#include "FieldBinding.h"
#include "inicio/TdmzDados.h"
#include "TextWidth.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

TFmPontosDeVenda::TFmPontosDeVenda(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Pontos De Venda"), parent)
{
    setObjectName(QStringLiteral("FmPontosDeVenda"));
    Button1->hide();
    defineConsulta(dmzDados->QyPontosDeVenda, QStringLiteral("Select * from PontoDeVenda"),
                   Opcoes{.instalaTratadores = false, .verificaDireitos = false, .confirmaExclusao = false});
    abre();

    DBEdit1 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit1"), dmzDados->QyPontosDeVenda, QStringLiteral("IdPontoDeVenda"));
    // The code accepts only whole numbers from 1 to 999999999, the nine digits the box is sized
    // for.
    DBEdit1->setValidator(new QIntValidator(1, 999999999, DBEdit1));
    fitWidthTo(DBEdit1, QStringLiteral("000000000"));
    DBEdit2 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit2"), dmzDados->QyPontosDeVenda, QStringLiteral("Nome"));
    adicionaCampo(QStringLiteral("Codigo"), DBEdit1);
    adicionaCampo(QStringLiteral("Nome"), DBEdit2);
}

// A new row starts at the name.
void TFmPontosDeVenda::aposIncluir(DataSet &) { DBEdit2->setFocus(); }
