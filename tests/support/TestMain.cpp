#include "DialogDriver.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "UndecidedAnswerBox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class FreshMessages : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ScriptedMessages::install(); }
    // Nothing a test left waiting acts in the next one: a test that ended before the event loop
    // ran a box's steps (a failed assertion) drops them with its responder.
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        DialogDriver::stopWaiting();
        ScriptedMessages::install();
    }
};
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder: the single-instance lock of a program running on this desk
    // (or of another test program) is not the tests' business.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMessages);
    ScriptedMessages::install();
    UndecidedAnswerBox::install();
    TestDatabase::create();
    const int result = RUN_ALL_TESTS();
    TestDatabase::drop();
    return result;
}
