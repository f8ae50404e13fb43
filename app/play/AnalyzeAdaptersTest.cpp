// The analytics adapters over the booted game and its shipped sensor-data table: what each
// service's SDK is sent, before and after the player's login.
#include <gtest/gtest.h>

#include "app/play/BoardTestSupport.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/native/NativeCalls.h"
#include "framework/content/SDKTools.h"
#include "framework/data/EncryptHelper.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {
namespace {

using AppComponent::AppBoot;

// Works on the booted game of BoardTest and on the shared list of recorded native calls. That list
// also holds what start-up sent, so a test takes its length as a mark before a step and reads from
// there to see only what the step caused.
class AnalyzeAdaptersTest : public BoardTest {
protected:
    // The calls of one SDK since the mark, as JSON text.
    static std::vector<std::string> Calls(const std::string& sdk, size_t from = 0) {
        // An entry is the call name followed directly by its arguments as JSON, so umeng's event
        // with one argument reads event["user_open"]. The order of the calls is kept, which lets
        // the tests compare whole sequences.
        std::vector<std::string> out;
        const auto& calls = Engine::NativeCalls::Calls();
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].sdk == sdk) out.push_back(calls[i].call + calls[i].args.dump());
        return out;
    }
};

TEST_F(AnalyzeAdaptersTest, SensorsWaitsForTheLoginAndUmengPassesOnlyListedEvents) {
    auto* analytics = AppBoot::DataAnalyze();
    analytics->Init();
    // Init itself must leave an install time in the prefs; the test only asks that it is not
    // empty.
    EXPECT_FALSE(Framework::FileBasedPrefs::GetString("installTime", "").empty());
    // The first install comes before the app open.
    const auto umeng = Calls("umeng");
    ASSERT_GE(umeng.size(), 2u);
    EXPECT_EQ(umeng[0], R"(event["user_install"])");
    EXPECT_EQ(umeng[1], R"(event["user_open"])");

    // The same two events go to three services from here, and each treats them differently before
    // the login.
    size_t mark = Engine::NativeCalls::Calls().size();
    analytics->CustomEventCount("level_success", "3");
    analytics->CustomEventCount("not_in_the_table");
    EXPECT_TRUE(Calls("sensors", mark).empty()) << "nothing before the login";
    EXPECT_EQ(Calls("umeng", mark), (std::vector<std::string>{R"(event["level_success","3"])"}));
    // Rangers takes both events, listed in the table or not, and needs no login. A label becomes
    // an object with the key label; without one the event has no second argument.
    EXPECT_EQ(Calls("rangers", mark),
              (std::vector<std::string>{R"(track["level_success",{"label":"3"}])",
                                        R"(track["not_in_the_table"])"}));

    // The uid must be in the record before Login, because the login calls below carry it.
    AppBoot::DataRecord()->SetString("uid", "8001");
    mark = Engine::NativeCalls::Calls().size();
    analytics->Login();
    analytics->CustomEventCount("level_success", "3");
    analytics->StartLevel("4");
    // The content_id and module come with each event, while the label travels as JSON text inside
    // args, hence the doubled escaping. The level_start entry has no args.
    EXPECT_EQ(
        Calls("sensors", mark),
        (std::vector<std::string>{
            R"(login["8001"])", R"(track["user_login",{"content_id":103,"module":1}])",
            R"(track["level_success",{"content_id":304,"module":3,"args":"{\"label\":\"3\"}"}])",
            R"(track["level_start",{"content_id":301,"module":3}])"}));
    EXPECT_EQ(Calls("rangers", mark)[0], R"(tovikLogin["8001","tovik"])");

    mark = Engine::NativeCalls::Calls().size();
    analytics->Pay(6, 2, "coin", 3, 1.5);
    EXPECT_EQ(Calls("rangers", mark),
              (std::vector<std::string>{R"(pay["money","cash","001",1,"coin","¥",1,1])"}));
    // The mark still lies before the payment, so the newest entry is read with back(). The value 3
    // joins the given pairs as one more key.
    analytics->CustomEventValue("level_end", {{"k", "v"}}, 3);
    EXPECT_EQ(Calls("rangers", mark).back(), R"(track["level_end",{"k":"v","value":3}])");
}

TEST_F(AnalyzeAdaptersTest, TheStartEventsComeFifteenSecondsAfterTheStartAndOnlyOnce) {
    AppBoot::DataAnalyze()->Init();
    Run(14.0f, 0.25f);
    EXPECT_TRUE(Calls("rangers").empty() ||
                Calls("rangers").back().find("f_app_start") == std::string::npos);
    // The clock now stands at 14 + 1.5 = 15.5 seconds, just past the fifteen-second point.
    Run(1.5f, 0.25f);
    const auto rangers = Calls("rangers");
    ASSERT_GE(rangers.size(), 3u);
    // Init and other steps may have sent calls earlier, so only the last three are compared, in
    // their order.
    EXPECT_EQ(std::vector<std::string>(rangers.end() - 3, rangers.end()),
              (std::vector<std::string>{R"(track["f_app_start"])",
                                        R"(track["f_daily_retain",{"date":"0"}])",
                                        R"(track["f_first_install"])"}));
    // Sent again the same day, the daily and once-only events stay away.
    const size_t mark = Engine::NativeCalls::Calls().size();
    AppBoot::DataAnalyze()->CustomEventDailySingle("f_daily_retain", "", std::nullopt);
    AppBoot::DataAnalyze()->CustomEventLifeSingle("f_first_install", "", std::nullopt);
    EXPECT_TRUE(Calls("rangers", mark).empty());
}

TEST_F(AnalyzeAdaptersTest, ThePrivacyConsentStartsUmengWithTheDecipheredKeyAndClearsTheKeyPair) {
    AppBoot::DataAnalyze()->Init();
    const size_t mark = Engine::NativeCalls::Calls().size();
    AppBoot::DataAnalyze()->PrivacyOkInit();
    EXPECT_EQ(Calls("umeng", mark),
              (std::vector<std::string>{
                  R"(init["<app key>",")" + Framework::SDKTools::BuildChannelID() + R"("])",
                  R"(setLogEnabled[false])"}))
        << "the app key deciphers, and the record does not show it";
    std::string error;
    // With no key pair left, deciphering gives no value and explains why in the error text.
    EXPECT_EQ(Framework::EncryptHelper::Instance()->UnAesStr("AAAA", &error), std::nullopt);
    EXPECT_EQ(error, "no AES key pair is set") << "no later user inherits the analytics pair";
    EXPECT_TRUE(Calls("sensors", mark).empty());
    EXPECT_TRUE(Calls("rangers", mark).empty());
}

TEST_F(AnalyzeAdaptersTest, AWindowIsTimedFromItsOpenToItsClose) {
    AppBoot::DataAnalyze()->Init();
    Framework::UI::UIManager::OpenUIWindow("SettingWindow");
    Run(0.5f);
    // The mark comes after the open, so that the close event is the one rangers call expected
    // below.
    const size_t mark = Engine::NativeCalls::Calls().size();
    Run(1.0f);
    Framework::UI::UIManager::CloseUIWindow("SettingWindow", false);
    Run(0.5f);
    const auto rangers = Calls("rangers", mark);
    ASSERT_EQ(rangers.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test that leaves the duration open.
    EXPECT_EQ(rangers[0].rfind(R"(track["ui_SettingWindow_close",{"duration":")", 0), 0u)
        << rangers[0];
    // About 1.5 s of the game's clock passed between the open and the close.
    const auto duration = std::stoi(rangers[0].substr(rangers[0].find("duration") + 11));
    // The number begins 11 characters after the start of the word duration: 8 letters, then quote,
    // colon and quote. The expected value is 500 + 1000 milliseconds, and the margin of 100 allows
    // for frame steps.
    EXPECT_NEAR(duration, 1500, 100);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
