#pragma once

#include <QString>

struct DatabaseError;

// The one way a failed operation is told to the user.
namespace FailureBox {

// A refusal the program made on purpose (Refusal::is) in its own words alone, in a
// box captioned "Aviso"; a dropped connection in the user's words and any other error of the
// server whole (DataSet::errorText), in the error box, after failed (what did not happen, e.g.
// "Erro Ao Lançar A Sangria !!") when given. Nothing is shown for no error.
void show(const DatabaseError &error, const QString &failed = {});

} // namespace FailureBox
