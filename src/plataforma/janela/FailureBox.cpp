/*
 * Tells the user about a failed database operation. A refusal is shown as a warning in its own
 * words, and any other valid error is shown in the error box, either whole (show) or as the
 * rolled-back text (showUndone).
 */
#include "FailureBox.h"
#include "Refusal.h"

#include "DataSet.h"
#include "Messages.h"
#include "Sql.h"

namespace FailureBox {

namespace {
// True when the error was a refusal, now shown.
bool showsRefusal(const DatabaseError &error)
{
    if (!Refusal::is(error))
        return false;
    Messages::warning(error.message);
    return true;
}
} // namespace

void show(const DatabaseError &error, const QString &failed)
{
    // An invalid error shows nothing, and a refusal ends here after its warning box.
    if (!error.isValid() || showsRefusal(error))
        return;
    const QString text = DataSet::errorText(error);
    Messages::error(failed.isEmpty() ? text : failed + u'\n' + text);
}

void showUndone(const DatabaseError &error)
{
    if (!error.isValid() || showsRefusal(error))
        return;
    Messages::error(DataSet::rolledBackText(error));
}

} // namespace FailureBox
