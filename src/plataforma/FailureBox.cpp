/*
 * Shows a failed operation's error to the user: a warning for the program's own refusals, and an
 * error box with any given context for everything else.
 */
#include "FailureBox.h"
#include "Refusal.h"

#include "DataSet.h"
#include "Messages.h"
#include "Sql.h"

namespace FailureBox {

void show(const DatabaseError &error, const QString &failed)
{
    if (!error.isValid())
        return;
    if (Refusal::is(error)) {
        Messages::warning(error.message);
        return;
    }
    const QString text = DataSet::errorText(error);
    Messages::error(failed.isEmpty() ? text : failed + u'\n' + text);
}

} // namespace FailureBox
