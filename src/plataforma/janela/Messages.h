#pragma once

#include <QString>
#include <memory>

class QWidget;

// One place shows every message box and question of the suite. Tests swap the responder
// for a scripted one, so no test ever blocks on a dialog.
namespace Messages {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Box {
    QString text;
    QString caption;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
};

class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer answer(const Box &box) = 0;
    // A box that waits for no answer: it stays up until the user closes it, or until it is taken
    // back, while the program goes on.
    virtual void tell(const Box &box) { answer(box); }
    // The box told last is still up.
    virtual bool stillTelling() const { return false; }
    // It stays within the user's reach: over a modal dialog opened since, whose owner it would
    // otherwise be blocked with.
    virtual void keepInReach() {}
    // It goes, when it is still up.
    virtual void takeBack() {}
};

// Shows the box through the current responder (QMessageBox unless a test installed another).
Answer show(const Box &box);

void information(const QString &text, const QString &caption = QStringLiteral("Aviso"));
void warning(const QString &text, const QString &caption = QStringLiteral("Aviso"));
void error(const QString &text, const QString &caption = QStringLiteral("Erro"));
// Yes/No question; true for Yes.
bool ask(const QString &text, const QString &caption = QStringLiteral("Confirmação"),
         Icon icon = Icon::Question);

// While the database server cannot be reached every poll and action fails alike, each with a box
// holding Sql::serverUnreachableText(): the first is shown as one plain box saying so, the others
// are not shown while it is up, nor after the user closed it until a connection is opened again.
// That box waits for nobody (Responder::tell): the polls go on under it and find the server as
// soon as it answers, and then it goes by itself (Responder::takeBack). Over a modal dialog it is
// the dialog's, so its OK and Enter close it while the dialog stays open.

// Replaces the responder; returns the previous one so a test can put it back.
std::unique_ptr<Responder> setResponder(std::unique_ptr<Responder> responder);

} // namespace Messages
