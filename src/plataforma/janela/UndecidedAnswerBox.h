#pragma once

// The answer of an operation a lost reply left undecided, when it is not told by the window's own
// refusal (LostCommit::setTeller): in an information box.
namespace UndecidedAnswerBox {

void install();

} // namespace UndecidedAnswerBox
