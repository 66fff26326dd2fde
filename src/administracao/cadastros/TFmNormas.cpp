/*
 * Sets up the house-rules registry on the data module's qyNormas, with the standard handlers, the
 * rights check and the delete confirmation turned off. The query is opened before the boxes are
 * bound. The code is shown but cannot be edited or focused, and the rule text is a multi-line box
 * in which Tab moves on.
 */
#include "cadastros/TFmNormas.h"

#include "FieldBinding.h"
#include "inicio/TdmzDados.h"
#include "TextWidth.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TFmNormas::TFmNormas(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Normas"), parent)
{
    setObjectName(QStringLiteral("FmNormas"));
    defineConsulta(dmzDados->qyNormas, QStringLiteral("select * from normas"),
                   Opcoes{.instalaTratadores = false, .verificaDireitos = false, .confirmaExclusao = false});
    abre();

    DBEdit1 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit1"), dmzDados->qyNormas, QStringLiteral("idnorma"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    // Sized for nine digits.
    fitWidthTo(DBEdit1, QStringLiteral("000000000"));
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // Tab leaves the box instead of inserting a tab into the rule text.
    DBMemo1->setTabChangesFocus(true);
    FieldBinding::plainTextEdit(DBMemo1, dmzDados->qyNormas, QStringLiteral("norma"));
    adicionaCampo(QStringLiteral("Codigo"), DBEdit1);
    adicionaCampo(QStringLiteral("Norma"), DBMemo1);
    resize(560, 380);
}

// Focus goes to the rule text, since the code box takes no focus.
void TFmNormas::aposIncluir(DataSet &) { DBMemo1->setFocus(); }
