/*
 * Checks how AppHooks answers when a library has registered nothing, and when a registered source
 * changes what it returns between calls. The hooks are reached through static calls, so a
 * registration would outlast its test; the fixture clears them in TearDown before the base tears
 * down. Both tests count the errors collected in m_errors.
 */
#include "app/shell/AppHooks.h"

#include <gtest/gtest.h>

#include "framework/data/DataTestSupport.h"

namespace Pellimorne::App {
namespace {

class AppHooksTest : public Framework::Testing::DataTest {
protected:
    void TearDown() override {
        AppHooks::Clear();
        DataTest::TearDown();
    }
};

struct CountingCash final : IAppCashHooks {
    int calls = 0;
    void SetUICountLimit() override { ++calls; }
};

TEST_F(AppHooksTest, AnUnregisteredLibraryIsReportedOnceAndItsCallsDoNothing) {
    // Starts from no registrations, whatever was set before this test.
    AppHooks::Clear();
    AppHooks::Play()->FreshMoneyPool();
    AppHooks::Play()->LoadMainSceneDone();
    AppHooks::Net()->GameRankUploadPlayTime(60);
    ASSERT_EQ(m_errors.size(), 2u) << "one report for each missing library, not for each call";
    EXPECT_NE(m_errors[0].find("play manager"), std::string::npos) << m_errors[0];
    EXPECT_NE(m_errors[1].find("game-server client"), std::string::npos) << m_errors[1];
}

TEST_F(AppHooksTest, EachCallReachesTheInstanceTheSourceGivesNow) {
    // A library that replaces its instance (a singleton reset on restart) is followed.
    CountingCash first, second;
    CountingCash* current = &first;
    AppHooks::SetCash([&] { return current; });
    AppHooks::Cash()->SetUICountLimit();
    current = &second;
    AppHooks::Cash()->SetUICountLimit();
    AppHooks::Cash()->SetUICountLimit();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
    // The lambda holds current by reference, so the next Cash() call finds this null. The calls
    // before it reached a live instance, and the single error expected below belongs to this one.
    current = nullptr;
    AppHooks::Cash()->SetUICountLimit();
    EXPECT_EQ(m_errors.size(), 1u) << "a source that gives nothing counts as none registered";
}

}  // namespace
}  // namespace Pellimorne::App
