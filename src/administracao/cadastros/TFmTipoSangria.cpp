/*
 * Sets up the cash-withdrawal reasons on the data module's qyMotivoSangria, with the standard
 * handlers, the rights check and the delete confirmation turned off, and one box for the reason.
 */
#include "cadastros/TFmTipoSangria.h"

#include "FieldBinding.h"
#include "inicio/TdmzDados.h"

#include <QLineEdit>

TFmTipoSangria::TFmTipoSangria(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Tipos De Sangria"), parent)
{
    setObjectName(QStringLiteral("FmTipoSangria"));
    defineConsulta(dmzDados->qyMotivoSangria, QStringLiteral("Select * from motivosangria"),
                   Opcoes{.instalaTratadores = false, .verificaDireitos = false, .confirmaExclusao = false});
    abre();

    DBEdit2 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit2"), dmzDados->qyMotivoSangria, QStringLiteral("motivo"));
    adicionaCampo(QStringLiteral("Tipo"), DBEdit2);
}

// A new row starts at the reason.
void TFmTipoSangria::aposIncluir(DataSet &) { DBEdit2->setFocus(); }
