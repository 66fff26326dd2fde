#pragma once

#include "Messages.h"

#include <deque>
#include <vector>

// Stands in for the message boxes during a test: records every box and answers questions
// from a script (unscripted questions get Yes, plain boxes Ok). Installed by TestMain for
// every test; reach it with ScriptedMessages::current().
class ScriptedMessages final : public Messages::Responder {
public:
    Messages::Answer answer(const Messages::Box &box) override;

    static ScriptedMessages &current();
    static void install();

    void answerNext(Messages::Answer answer) { m_script.push_back(answer); }
    void answerNextYes() { answerNext(Messages::Answer::Yes); }
    void answerNextNo() { answerNext(Messages::Answer::No); }
    const std::vector<Messages::Box> &boxes() const { return m_boxes; }
    QStringList texts() const;
    bool saw(const QString &text) const;
    QString lastText() const { return m_boxes.empty() ? QString() : m_boxes.back().text; }
    void clear();

private:
    std::vector<Messages::Box> m_boxes;
    std::deque<Messages::Answer> m_script;
};
