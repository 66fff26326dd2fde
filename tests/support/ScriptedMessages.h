#pragma once

#include "Messages.h"

#include <QObject>
#include <deque>
#include <functional>
#include <vector>

// Stands in for the message boxes during a test: records every box and answers questions
// from a script (unscripted questions get Yes, plain boxes Ok). Installed by TestMain for
// every test, and again when it ends; reach it with ScriptedMessages::current().
class ScriptedMessages final : public Messages::Responder {
public:
    Messages::Answer answer(const Messages::Box &box) override;
    // Recorded like the others; it answers nothing, so it takes no scripted answer.
    void tell(const Messages::Box &box) override;
    // A box told stays up until it is taken back (or the test clears the boxes).
    bool stillTelling() const override { return m_telling; }
    void takeBack() override { m_telling = false; }

    static ScriptedMessages &current();
    static void install();

    void answerNext(Messages::Answer answer) { m_script.push_back(answer); }
    void answerNextYes() { answerNext(Messages::Answer::Yes); }
    void answerNextNo() { answerNext(Messages::Answer::No); }
    // The next box whose text holds `text` stays open while `passos` run, as a person leaves it on the
    // screen: a box that waits for its answer shows a modal window and returns only after them (the
    // caller waits); a box that waits for nobody lets its caller go on, and they run from the event
    // loop. Either way the program's timers tick during the steps as they would under the box.
    void whileOpen(const QString &text, std::function<void()> passos);
    const std::vector<Messages::Box> &boxes() const { return m_boxes; }
    QStringList texts() const;
    bool saw(const QString &text) const;
    QString lastText() const { return m_boxes.empty() ? QString() : m_boxes.back().text; }
    void clear();

private:
    bool takeWhileOpen(const Messages::Box &box, std::function<void()> *passos);

    std::vector<Messages::Box> m_boxes;
    bool m_telling = false;
    std::deque<Messages::Answer> m_script;
    QString m_whileOpenText;
    std::function<void()> m_whileOpen;
    // The steps a box that waits for nobody left to the event loop go with this responder (each
    // test has its own): they write through the references of the test that gave them.
    QObject m_etapas;
};
