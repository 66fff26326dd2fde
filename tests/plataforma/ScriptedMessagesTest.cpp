#include "ScriptedMessages.h"

#include <QCoreApplication>
#include <memory>
#include <gtest/gtest.h>

// The steps of a box that waits for nobody run from the event loop: a test that ended first
// (a failed assertion) takes them with it, or they would run in a later test through the
// references of this one's finished locals.
TEST(ScriptedMessagesTest, StepsLeftToTheEventLoopEndWithTheirTest)
{
    const auto correu = std::make_shared<bool>(false);
    ScriptedMessages::current().whileOpen(QStringLiteral("servidor"), [correu] { *correu = true; });
    ScriptedMessages::current().tell({QStringLiteral("Não foi possível conectar ao servidor"), QStringLiteral("Aviso")});
    ScriptedMessages::install();  // as when this test ends and the next begins
    QCoreApplication::processEvents();
    EXPECT_FALSE(*correu);
}
