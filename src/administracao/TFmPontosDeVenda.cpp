/*
 * Registry form for points of sale. It edits the data module's shared PontoDeVenda query through a
 * code box and a name box.
 */
#include "TFmPontosDeVenda.h"

#include "FieldBinding.h"
#include "TdmzDados.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

TFmPontosDeVenda::TFmPontosDeVenda(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Pontos De Venda"), parent)
{
    setObjectName(QStringLiteral("FmPontosDeVenda"));
    setWindowTitle(QString());
    Button1->hide();
    // These Opcoes turn off the standard handlers, the rights check and the delete confirmation
    // for this query.
    defineConsulta(dmzDados->QyPontosDeVenda, QStringLiteral("Select * from PontoDeVenda"),
                   Opcoes{.instalaTratadores = false, .verificaDireitos = false, .confirmaExclusao = false});
    abre();

    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // Accepts codes from 1 to 999999999. The box is sized for nine zeros plus 16 pixels of margin.
    DBEdit1->setValidator(new QIntValidator(1, 999999999, DBEdit1));
    DBEdit1->setMaximumWidth(DBEdit1->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    FieldBinding::lineEdit(DBEdit1, dmzDados->QyPontosDeVenda, QStringLiteral("IdPontoDeVenda"));
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    FieldBinding::lineEdit(DBEdit2, dmzDados->QyPontosDeVenda, QStringLiteral("Nome"));
    adicionaCampo(QStringLiteral("Codigo"), DBEdit1);
    adicionaCampo(QStringLiteral("Nome"), DBEdit2);
}

// After a row is inserted, the cursor goes to the name box.
void TFmPontosDeVenda::aposIncluir(DataSet &) { DBEdit2->setFocus(); }
