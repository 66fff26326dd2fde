// The one statement method that shows a message box: it lives with the GUI part of the platform,
// so the database part links without a GUI library.
#include "DataSet.h"
#include "Messages.h"
#include "Sql.h"

bool SqlQuery::execOrReport()
{
    if (exec())
        return true;
    // Told in the user's words alone, as every failure that reaches a box.
    Messages::error(DataSet::errorText(m_error));
    return false;
}
