#pragma once

#include <QString>

struct DatabaseError;

// The one way a failed operation is told to the user.
namespace FailureBox {

// A refusal the program made on purpose (Refusal::is) in its own words alone, in a
// box captioned "Aviso"; a failure the program words itself (a dropped connection, a lock
// conflict, an interrupted statement) in those words and any other error of the server whole
// (DataSet::errorText), in the error box, after failed (what did not happen, e.g.
// "Erro Ao Lançar A Sangria !!") when given. Nothing is shown for no error.
void show(const DatabaseError &error, const QString &failed = {});
// The same for an operation whose transaction was undone: a server's error says that nothing
// was written (DataSet::rolledBackText).
void showUndone(const DatabaseError &error);

} // namespace FailureBox
