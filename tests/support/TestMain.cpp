#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
class FreshMessages : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ScriptedMessages::install(); }
};
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMessages);
    ScriptedMessages::install();
    TestDatabase::create();
    const int result = RUN_ALL_TESTS();
    TestDatabase::drop();
    return result;
}
