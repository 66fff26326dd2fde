#include "inicio/FalhaOperacao.h"

#include "FailureBox.h"

DatabaseError Recusa(const QString &texto) { return DatabaseError::refusal(texto); }

void MostraFalha(const DatabaseError &erro) { FailureBox::show(erro); }
