/*
 * Thin bridges from the stay actions to Refusal and FailureBox.
 */
#include "inicio/FalhaOperacao.h"
#include "Refusal.h"

#include "FailureBox.h"

DatabaseError Recusa(const QString &texto) { return Refusal::of(texto); }

void MostraFalha(const DatabaseError &erro) { FailureBox::show(erro); }
