#pragma once

#include <QString>

// The edit masks of a guest's phones, one definition for the registry and every form that shows
// or edits them: a mask shorter than the stored number would show it cut, and a cut number
// written back would replace the guest's real one. A number kept in another form ("+55 11
// 90791-2087") is shown as kept, without the mask (MaskedFieldBinding). The company phone has no
// mask: it is copied from the partner company's registry as that registry keeps it.
namespace MascarasTelefone {

// A landline or fax: "(47) 3333-4444".
inline const QString fixo = QStringLiteral("(00) 9999-9999;_");
// A mobile, nine digits for years: "(11) 90791-2087".
inline const QString celular = QStringLiteral("(00) 99999-9999;_");
// What a phone column of the guest holds (`telefone`, `celular`, `fax`).
inline constexpr int caracteres = 20;

} // namespace MascarasTelefone
