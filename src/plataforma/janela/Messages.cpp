/*
 * Sends every message box through one replaceable responder, a QMessageBox by default. A box whose
 * text holds the unreachable-server text is handled on its own path. Instead of the caller's box,
 * one non-modal error box is told, at most once for each count of opened connections, and it is
 * moved over any modal dialog opened since. It is taken back on the program's thread as soon as a
 * connection opens. The caller of such a box is not asked and gets the declining answer of its
 * buttons.
 */
#include "Messages.h"
#include "Sql.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <optional>
#include <memory>

namespace Messages {
namespace {

class DialogResponder final : public Responder {
public:
    Answer answer(const Box &box) override
    {
        QMessageBox dialog(QApplication::activeWindow());
        prepare(dialog, box);
        switch (dialog.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        // A dialog closed without pressing one of its buttons, for example by its close button,
        // reads as No for a Yes/No box and as Ok otherwise.
        default: return box.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
        }
    }

    // Not modal: nothing waits for it, and a dialog that skips its work while another one is
    // open does not take it for one.
    void tell(const Box &box) override
    {
        // Only one told box is up at a time: the previous one is closed first, WA_DeleteOnClose
        // deletes it, and that clears the QPointer m_told.
        takeBack();
        auto *dialog = new QMessageBox(owner());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::NonModal);
        prepare(*dialog, box);
        m_told = dialog;
        dialog->show();
        dialog->raise();
    }

    // Because m_told is a QPointer, a box the user already closed (and so deleted) reads as no
    // longer telling.
    bool stillTelling() const override { return m_told && m_told->isVisible(); }

    void keepInReach() override
    {
        QWidget *modal = QApplication::activeModalWidget();
        // Nothing moves when there is no told box or no modal dialog, or when the box already is
        // that dialog or inside it.
        if (!m_told || !modal || modal == m_told || modal->isAncestorOf(m_told))
            return;
        // setParent hides the widget and, given the box's own window flags, keeps it a separate
        // window. That is why it is shown and raised again.
        m_told->setParent(modal, m_told->windowFlags());
        m_told->show();
        m_told->raise();
    }

    void takeBack() override
    {
        if (m_told)
            m_told->close();
    }

private:
    // A window blocked by a modal dialog takes no click nor key: a box told while one is open is
    // that dialog's.
    static QWidget *owner()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        return QApplication::activeWindow();
    }

    QPointer<QMessageBox> m_told;

    static void prepare(QMessageBox &dialog, const Box &box)
    {
        dialog.setWindowTitle(box.caption);
        dialog.setText(box.text);
        switch (box.icon) {
        case Icon::None: dialog.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: dialog.setIcon(QMessageBox::Information); break;
        case Icon::Warning: dialog.setIcon(QMessageBox::Warning); break;
        case Icon::Error: dialog.setIcon(QMessageBox::Critical); break;
        case Icon::Question: dialog.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons buttons;
        switch (box.buttons) {
        case Buttons::Ok: buttons = QMessageBox::Ok; break;
        case Buttons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
        case Buttons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        }
        dialog.setStandardButtons(buttons);
        // The standard buttons get Portuguese labels with their shortcut letters.
        if (QAbstractButton *yes = dialog.button(QMessageBox::Yes))
            yes->setText(QStringLiteral("&Sim"));
        if (QAbstractButton *no = dialog.button(QMessageBox::No))
            no->setText(QStringLiteral("&Não"));
        if (QAbstractButton *cancel = dialog.button(QMessageBox::Cancel))
            cancel->setText(QStringLiteral("&Cancelar"));
    }
};

std::unique_ptr<Responder> &current()
{
    // Created on first use, so a default dialog responder exists before the first box is shown.
    static std::unique_ptr<Responder> responder = std::make_unique<DialogResponder>();
    return responder;
}

} // namespace

namespace {
// The opening count of the connection when the unreachable server was last told; none yet.
std::optional<quint64> unreachableToldAt;

// The answer of a box the user never saw: Ok for an Ok box, No for Yes/No, and Cancel for the
// boxes that have a Cancel button.
Answer notAsked(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
    }
}

// A connection opened: the server answers, and its unreachable box goes. A connection of another
// thread tells the program's own thread, which owns the boxes.
void serverAnswers()
{
    // Called on another thread, the takeBack is queued to the application's thread, which owns the
    // boxes. With no application object it runs directly.
    if (QCoreApplication *application = QCoreApplication::instance(); application && QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(application, [] { current()->takeBack(); }, Qt::QueuedConnection);
        return;
    }
    current()->takeBack();
}
}

Answer show(const Box &box)
{
    // Matched by the text contained in the box, so a caller's box that wraps the
    // unreachable-server text in its own words also takes this path.
    if (box.text.contains(Sql::serverUnreachableText())) {
        Responder &responder = *current();
        // While the earlier box is still up, later ones are swallowed, and it is only lifted over
        // a modal dialog opened meanwhile.
        if (responder.stillTelling()) {
            responder.keepInReach();
            return notAsked(box.buttons);
        }
        // After the user closed the box, nothing more is shown until the count changes. For
        // example, a box told at count 3 and then closed stays silent through further failures at
        // count 3, and shows again only after a reconnect brings the count to 4.
        if (unreachableToldAt == Sql::connectionsOpened())
            return notAsked(box.buttons);
        unreachableToldAt = Sql::connectionsOpened();
        // The static initializer runs once, so the connection-open listener is registered at the
        // first unreachable box only.
        static const bool listening = (Sql::whenConnectionOpens(serverAnswers), true);
        Q_UNUSED(listening);
        // The caller's caption, icon and buttons are dropped in favour of one plain error box with
        // Ok.
        responder.tell({Sql::serverUnreachableText(), QStringLiteral("Erro"), Icon::Error, Buttons::Ok});
        return notAsked(box.buttons);
    }
    return current()->answer(box);
}

void information(const QString &text, const QString &caption)
{
    show({text, caption, Icon::Information, Buttons::Ok});
}

void warning(const QString &text, const QString &caption)
{
    show({text, caption, Icon::Warning, Buttons::Ok});
}

void error(const QString &text, const QString &caption) { show({text, caption, Icon::Error, Buttons::Ok}); }

bool ask(const QString &text, const QString &caption, Icon icon)
{
    return show({text, caption, icon, Buttons::YesNo}) == Answer::Yes;
}

std::unique_ptr<Responder> setResponder(std::unique_ptr<Responder> responder)
{
    if (!responder)
        responder = std::make_unique<DialogResponder>();
    // A null responder puts the dialog responder back; the swap hands the previous responder to
    // the caller.
    std::swap(current(), responder);
    return responder;
}

} // namespace Messages
