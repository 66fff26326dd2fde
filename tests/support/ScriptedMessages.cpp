#include "ScriptedMessages.h"
#include <QStringList>

namespace {
ScriptedMessages *installed = nullptr;
}

Messages::Answer ScriptedMessages::answer(const Messages::Box &box)
{
    m_boxes.push_back(box);
    if (!m_script.empty()) {
        const Messages::Answer a = m_script.front();
        m_script.pop_front();
        return a;
    }
    return box.buttons == Messages::Buttons::Ok || box.buttons == Messages::Buttons::OkCancel ? Messages::Answer::Ok
                                                                                              : Messages::Answer::Yes;
}

ScriptedMessages &ScriptedMessages::current() { return *installed; }

void ScriptedMessages::install()
{
    auto responder = std::make_unique<ScriptedMessages>();
    installed = responder.get();
    Messages::setResponder(std::move(responder));
}

QStringList ScriptedMessages::texts() const
{
    QStringList t;
    for (const auto &b : m_boxes)
        t << b.text;
    return t;
}

bool ScriptedMessages::saw(const QString &text) const
{
    for (const auto &b : m_boxes)
        if (b.text == text)
            return true;
    return false;
}

void ScriptedMessages::clear()
{
    m_boxes.clear();
    m_script.clear();
}
