/*
 * Has LostCommit tell undecided outcomes in an information box; the object it passes is ignored.
 */
#include "UndecidedAnswerBox.h"

#include "Messages.h"
#include "UndecidedOperation.h"

namespace UndecidedAnswerBox {

void install()
{
    LostCommit::setTeller([](QObject *, const QString &text) { Messages::information(text); });
}

} // namespace UndecidedAnswerBox
