#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Where a text is held to a column's length. The server counts a column's length in
// characters; QString counts UTF-16 units, in which a character beyond the basic plane (most
// emoji) takes two. Cutting by units would split such a character and store "?", and would
// also take fewer characters than the column holds. Every cut here falls between whole
// characters as the user sees them (an emoji with its modifiers, a letter with its accent).
//
// The number of characters the server counts in the text.
int characterCount(const QString &text);
// The text cut to at most `characters` characters; the whole text when it is not longer.
QString cutToCharacters(const QString &text, int characters);

// The edit takes at most `characters` characters, however many units they take: of a typed or
// pasted text only what fits goes in, the text around it stays. Calling it again changes the
// limit. An edit with an input mask or a validator of its own holds characters of one unit,
// and keeps Qt's own maximum length.
void limitToCharacters(QLineEdit *edit, int characters);
// The same for a memo; the text already there is cut when it is longer than the limit.
void limitToCharacters(QPlainTextEdit *memo, int characters);
