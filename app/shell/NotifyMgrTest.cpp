// The local notifications: the app's channel, moving a scheduled one, and the level reminder's
// removal once it has been shown.
#include "app/shell/NotifyMgr.h"

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/EngineContext.h"
#include "engine/WallClock.h"
#include "engine/android/NotificationCenter.h"

namespace Pellimorne::App {
namespace {

using Engine::NotificationCenter;
using Engine::NotificationStatus;
using Engine::WallClock;

// Each test gets a fresh engine context and a fixed clock, so fire times can be compared exactly
// and a notification comes due only when the test advances the clock.
class NotifyMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetContext();
        Engine::Debug::SetConsoleOutput(false);
        // 02:00 with an offset of eight hours, so local time starts at 10:00 on 2 March.
        WallClock::SetFixed(WallClock::FromFields(2026, 3, 2, 2, 0, 0), 8 * 3600);
        // Has to follow the reset: creating the manager in the new context is what registers its
        // channel there.
        notify = NotifyMgr::Instance();
        ASSERT_NE(notify, nullptr);
    }
    void TearDown() override {
        WallClock::UseSystemClock();
        Engine::ResetContext();
    }
    // Reads the clock when called, so after an Advance the expected time is counted from the new
    // now, as the manager's own is.
    static int64_t InSeconds(int64_t s) { return WallClock::LocalNowMilliseconds() + s * 1000; }
    NotifyMgr* notify = nullptr;
};

TEST_F(NotifyMgrTest, TheChannelIsRegisteredOnFirstUse) {
    ASSERT_EQ(NotificationCenter::Channels().size(), 1u);
    const auto& c = NotificationCenter::Channels()[0];
    EXPECT_EQ(c.id, "pellimorne");
    EXPECT_EQ(c.name, "奖励通知");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, 3);
}

TEST_F(NotifyMgrTest, UpdateMovesAScheduledOneRemovesAShownOneAndLeavesAnUnknownIdAlone) {
    notify->UpdateNotify(77, "t", "x", 3600);
    EXPECT_EQ(NotificationCenter::Sends(), 0) << "an id never sent: nothing is sent";
    EXPECT_EQ(NotificationCenter::Status(77), NotificationStatus::Unknown);

    const int32_t id = notify->SendNotify("title", "text", 60);
    EXPECT_EQ(NotificationCenter::Find(id)->fireTimeLocalMs, InSeconds(60));
    EXPECT_EQ(NotificationCenter::Find(id)->channel, "pellimorne");
    // Half of the 60 seconds, so the notification is still scheduled at 10:00:30 and the update
    // moves it to 11:00:30.
    WallClock::Advance(30);
    notify->UpdateNotify(id, "new title", "new text", 3600);
    auto moved = NotificationCenter::Find(id);
    ASSERT_TRUE(moved.has_value()) << "the same id";
    EXPECT_EQ(moved->title, "new title");
    EXPECT_EQ(moved->fireTimeLocalMs, InSeconds(3600)) << "an hour after the update";

    // One second past the new fire time, which turns the status to Delivered and sends the next
    // update down the cancelling branch.
    WallClock::Advance(3601);
    EXPECT_EQ(NotificationCenter::Status(id), NotificationStatus::Delivered);
    notify->UpdateNotify(id, "again", "again", 3600);
    EXPECT_EQ(NotificationCenter::Status(id), NotificationStatus::Unknown) << "removed, not moved";
}

TEST_F(NotifyMgrTest, AShownLevelReminderGoesWhenThePlayerReturns) {
    notify->SendNotify(NotifyMgr::kLevelReminderId, "t", "x", 3600);
    // A full pause and return while the hour is still running: neither call may touch a scheduled
    // reminder.
    notify->OnApplicationPause(true);
    notify->OnApplicationPause(false);
    EXPECT_EQ(NotificationCenter::Status(NotifyMgr::kLevelReminderId),
              NotificationStatus::Scheduled)
        << "a reminder not yet shown stays";
    // Exactly the delay: a notification counts as delivered at its fire time, not only after it.
    WallClock::Advance(3600);
    notify->OnApplicationPause(true);
    EXPECT_EQ(NotificationCenter::Status(NotifyMgr::kLevelReminderId),
              NotificationStatus::Delivered)
        << "going into the background changes nothing";
    notify->OnApplicationPause(false);
    EXPECT_EQ(NotificationCenter::Status(NotifyMgr::kLevelReminderId), NotificationStatus::Unknown);
}

}  // namespace
}  // namespace Pellimorne::App
