// The one statement method that shows a message box: it lives with the GUI part of the platform,
// so the database part links without a GUI library.
#include "Messages.h"
#include "Sql.h"

bool SqlQuery::execOrReport()
{
    if (exec())
        return true;
    // A dropped connection, an interrupted statement or a lock conflict is told in the user's words alone.
    Messages::error(Sql::isToldInUsersWords(m_error) ? m_error.message
                                                   : QStringLiteral("Erro no banco de dados: %1\r\r%2").arg(m_error.code, m_error.message));
    return false;
}
