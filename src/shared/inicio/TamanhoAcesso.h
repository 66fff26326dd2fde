#pragma once

#include <QString>

// What the login window's boxes take. A login or password longer than they type could never be
// typed there ("Senha incorreta!" for good), so none is stored: the users window and the set-up
// tool refuse it in these words.
namespace TamanhoAcesso {

inline constexpr int maximo = 10;

// Why the login or the password cannot be typed in the login window, or empty when both can
// (an empty password, which keeps the stored one, passes).
QString recusa(const QString &login, const QString &senha);

} // namespace TamanhoAcesso
