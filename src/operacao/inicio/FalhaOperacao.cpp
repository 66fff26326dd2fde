#include "inicio/FalhaOperacao.h"

#include "DataSet.h"
#include "Messages.h"

DatabaseError Recusa(const QString &texto) { return DatabaseError{QString(), texto, QString()}; }

void MostraFalha(const DatabaseError &erro)
{
    if (erro.code.isEmpty() && !erro.requiredField)
        Messages::information(erro.message);
    else
        Messages::error(DataSet::errorText(erro));
}
