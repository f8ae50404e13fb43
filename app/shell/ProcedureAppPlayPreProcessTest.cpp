// The bookkeeping of every start in the booted game: defaults, the new-day check, and the
// play-minute step (play time, rank uploads after a touch, the re-login after midnight, the shop
// refresh every fifth minute).
#include <gtest/gtest.h>

#include <string>

#include "app/net/HTTPNetMgr.h"
#include "app/shell/DataNodeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/ProcedureAppPlayPreProcess.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/input/TouchInput.h"
#include "framework/core/VariableWrappers.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::App {
namespace {

using AppComponent::AppBoot;
using AppComponent::HTTPNetMgr;

class PreProcessTest : public Testing::GameTest {
protected:
    AppComponent::DataRecordComponent* Record() { return AppBoot::DataRecord(); }
    // Boots to play and goes on half a minute, so that later whole minutes end between two
    // firings of the play-minute timer.
    void BootToMidMinute() {
        // The timer starts during the boot, so after these 30 seconds its firings fall about the
        // middle of each Play(60). Checks made at the end of a minute then do not race with a
        // firing.
        BootToPlay();
        Play(30);
    }
    // A press and a release, each followed by a frame so that the input is handled; the press is
    // what marks the minute as touched.
    void Touch() {
        Engine::TouchInput::PointerDown({500, 900});
        Engine::Player::Step(1.0f / 30);
        Engine::TouchInput::PointerUp({500, 900});
        Engine::Player::Step(1.0f / 30);
    }
};

TEST_F(PreProcessTest, EveryStartSetsItsDefaultsAndKeepsAChosenCompanion) {
    Framework::FileBasedPrefs::SetIsEncrypt(true);
    // Both values are stored before the boot to tell the two kinds of default apart: the 7 must
    // survive, the true must be overwritten.
    Framework::FileBasedPrefs::SetInt("ChosedSister", 7);
    Framework::FileBasedPrefs::SetBool("IsOpenFullModule", true);
    BootToPlay();
    EXPECT_EQ(Record()->GetInt("ChosedSister"), 7);
    // Falls back to true, so a key that was never written would fail here as well.
    EXPECT_FALSE(Record()->GetBool("IsOpenFullModule", true));
    EXPECT_TRUE(Record()->GetBool("HasSister_10000"));
    auto* name = AppBoot::DataNode()->GetData<Framework::VarString>("USERRANKINFO_USERNAME");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Value(), "");
    EXPECT_EQ(Record()->GetString("IS_NEW_DAY"), ProcedureAppPlayPreProcess::TodayNumber());
    EXPECT_EQ(HTTPNetMgr::Instance()->InitCalls(), 1) << "the server client starts once";
}

// Local time is eight hours ahead of the fields given, so 15:30 stands for 23:30 and 16:10 for
// 00:10 the next day. The expected strings are 1772409600 and 1772496000, one day of 86400 seconds
// apart.
TEST_F(PreProcessTest, TheDayNumberIsLocalMidnightInSeconds) {
    // 2026-03-02 23:30 local is still that day; 00:10 the next is the next.
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 15, 30),
                                Testing::kLocalOffset);
    const std::string day = ProcedureAppPlayPreProcess::TodayNumber();
    EXPECT_EQ(day, std::to_string(Engine::WallClock::FromFields(2026, 3, 2) / 1000));
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 16, 10),
                                Testing::kLocalOffset);
    EXPECT_EQ(ProcedureAppPlayPreProcess::TodayNumber(),
              std::to_string(Engine::WallClock::FromFields(2026, 3, 3) / 1000));
}

TEST_F(PreProcessTest, EachPlayMinuteCountsAndATouchedMinuteIsUploadedOnce) {
    BootToMidMinute();
    // The fallback of -1 tells a stored 0 from a missing key: the step at entering must have
    // created both counters.
    EXPECT_EQ(Record()->GetInt("GameTimeTotal", -1), 0);
    EXPECT_EQ(Record()->GetInt("GameTimeTotalToday", -1), 0);
    Play(60);
    EXPECT_EQ(Record()->GetInt("GameTimeTotal"), 1);
    EXPECT_EQ(Record()->GetInt("GameTimeTotalToday"), 1);
    EXPECT_EQ(HTTPNetMgr::Instance()->UploadPlayTimeCalls(), 0) << "no touch, no upload";

    // Two touches within one minute must still give a single upload of 60 seconds.
    Touch();
    Touch();
    Play(60);
    EXPECT_EQ(HTTPNetMgr::Instance()->UploadPlayTimeCalls(), 1);
    EXPECT_EQ(HTTPNetMgr::Instance()->UploadedSeconds(), 60);
    // A minute without a touch: play time goes on to 3, but the upload count stays, which shows
    // that the flag was cleared.
    Play(60);
    EXPECT_EQ(HTTPNetMgr::Instance()->UploadPlayTimeCalls(), 1);
    EXPECT_EQ(Record()->GetInt("GameTimeTotal"), 3);
}

TEST_F(PreProcessTest, CrossingMidnightLogsInAgainOncePerRun) {
    // 23:58:30 local.
    Engine::WallClock::SetFixed(Engine::WallClock::FromFields(2026, 3, 2, 15, 58, 30),
                                Testing::kLocalOffset);
    BootToMidMinute();
    EXPECT_EQ(HTTPNetMgr::Instance()->LoginVisitorCalls(), 0);
    // The timer fires at about 23:59:30, before midnight, so the day number still matches the
    // stored one.
    Play(60);
    EXPECT_EQ(HTTPNetMgr::Instance()->LoginVisitorCalls(), 0) << "still the same day";
    // The next firing comes shortly after midnight and is the first to see a different day.
    Play(60);
    EXPECT_EQ(HTTPNetMgr::Instance()->LoginVisitorCalls(), 1);
    // Two more firings on the new day; the stored number is still the old one, so only the
    // midnight flag holds back further requests.
    Play(120);
    EXPECT_EQ(HTTPNetMgr::Instance()->LoginVisitorCalls(), 1);
}

TEST_F(PreProcessTest, TheShopRefreshesOnFifthMinutesOnceThreeHoursHavePassed) {
    BootToMidMinute();
    // This stamp comes from the step at entering, whose count of 0 passes the fifth-minute check.
    const std::string first = Record()->GetString("ShopRefreshTimeStamp");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::stoll(Record()->GetString("ShopNextRefreshTimeStamp")),
              std::stoll(first) + 10800);
    // Firings one to four, none of which looks at the shop.
    Play(4 * 60);
    // Three hours pass in the background before the fifth minute.
    Engine::WallClock::SetFixed(Engine::WallClock::UtcNowMilliseconds() + 3 * 3600 * 1000,
                                Testing::kLocalOffset);
    // Moving the clock changes nothing by itself; the refresh waits for the next firing that is a
    // multiple of five.
    EXPECT_EQ(Record()->GetString("ShopRefreshTimeStamp"), first);
    Play(60);
    const std::string second = Record()->GetString("ShopRefreshTimeStamp");
    EXPECT_GE(std::stoll(second) - std::stoll(first), 10800);
    // Leads to the tenth firing, which does check the shop but finds only about 300 of the 10800
    // seconds gone.
    Play(5 * 60);
    EXPECT_EQ(Record()->GetString("ShopRefreshTimeStamp"), second) << "too soon for another";
}

}  // namespace
}  // namespace Pellimorne::App
