#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the login window's boxes take. A login or password longer than they type could never be
// typed there ("Senha incorreta!" for good), so none is stored: the users window and the set-up
// tool refuse it in these words.
namespace TamanhoAcesso {

inline constexpr int maximo = 10;

// Why the login or the password cannot be typed in the login window, or empty when both can
// (an empty password, which keeps the stored one, passes).
QString recusa(const QString &login, const QString &senha);

// Logins an older database kept longer than the login window types (the column holds 15):
// their users cannot log in until the users window renames them.
QStringList loginsLongos(QSqlDatabase db);
// The stored login longer than the box whose first characters are the ones typed in it
// (the box stops at maximo), or empty (also when the read fails).
QString loginLongoDigitado(QSqlDatabase db, const QString &digitado);
// What the login window tells the user of such a login.
QString avisoLoginLongo(const QString &login);
// The upgrade's closing words on them; empty when there are none.
QString avisoLoginsLongos(const QStringList &logins);

} // namespace TamanhoAcesso
