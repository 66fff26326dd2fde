/*
 * Returns the effective user's account name, or "root" when the account has no entry.
 */
#include "AdministradorSocket.h"

#include <pwd.h>
#include <unistd.h>

QString administradorDoSocket()
{
    const passwd *conta = getpwuid(geteuid());
    return conta ? QString::fromLocal8Bit(conta->pw_name) : QStringLiteral("root");
}
