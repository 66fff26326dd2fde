/*
 * Records every box the program shows and answers its questions, first from a queue of scripted
 * answers and then by button kind. At most one set of steps waits for a box whose text holds a
 * given piece: answer() runs it at once, while tell() hands it to the event loop. install() makes
 * a new responder and hands it to Messages, keeping a raw pointer so that current() can reach it.
 */
#include "ScriptedMessages.h"
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <utility>

namespace {
// Points at the responder last made by install() while Messages owns it; current() dereferences
// it, so it is valid only after install().
ScriptedMessages *installed = nullptr;
}

Messages::Answer ScriptedMessages::answer(const Messages::Box &box)
{
    m_boxes.push_back(box);
    // takeWhileOpen empties m_whileOpen with std::exchange, so the steps run for the first
    // matching box only and a later match finds nothing.
    if (std::function<void()> passos; takeWhileOpen(box, &passos)) {
        QDialog caixa;
        caixa.setObjectName(QStringLiteral("caixaAberta"));
        caixa.setWindowModality(Qt::ApplicationModal);
        caixa.show();
        passos();
        caixa.hide();
    }
    // Scripted answers are used in order, one per question, whatever the box's buttons:
    // answerNextNo then answerNextYes gives No, then Yes.
    if (!m_script.empty()) {
        const Messages::Answer a = m_script.front();
        m_script.pop_front();
        return a;
    }
    return box.buttons == Messages::Buttons::Ok || box.buttons == Messages::Buttons::OkCancel ? Messages::Answer::Ok
                                                                                              : Messages::Answer::Yes;
}

void ScriptedMessages::tell(const Messages::Box &box)
{
    m_boxes.push_back(box);
    m_telling = true;
    // m_etapas is the context object, so if the next install() destroys this responder before the
    // event loop runs, the steps are dropped unrun.
    if (std::function<void()> passos; takeWhileOpen(box, &passos))
        QTimer::singleShot(0, &m_etapas, std::move(passos));
}

void ScriptedMessages::whileOpen(const QString &text, std::function<void()> passos)
{
    m_whileOpenText = text;
    m_whileOpen = std::move(passos);
}

bool ScriptedMessages::takeWhileOpen(const Messages::Box &box, std::function<void()> *passos)
{
    if (!m_whileOpen || !box.text.contains(m_whileOpenText))
        return false;
    *passos = std::exchange(m_whileOpen, {});
    return true;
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
    m_telling = false;
    m_script.clear();
    m_whileOpen = {};
}
