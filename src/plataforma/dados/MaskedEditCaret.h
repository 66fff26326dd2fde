#pragma once

class QApplication;

// Masked edits (dates, hours, codes) keep their blanks on screen, so a click on an empty
// "__/__/____" tends to land after the last blank, where nothing can be typed. Once installed,
// a click that leaves the caret past the first blank moves it back to that blank, so the user
// can type the date straight away. A date picker (QDateEdit) takes typed digits only over a
// selected part, so there a click selects the day, month or year under it, which the digits
// then replace.
namespace MaskedEditCaret {

void install(QApplication &app);

} // namespace MaskedEditCaret
