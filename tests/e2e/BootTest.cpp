// The game started headless from its launch scene, each start in a child process: the start-up
// chain, what a start leaves in the stored records on a first start and on later days, and the
// version check without a content server.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/WallClock.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/FileBasedPrefs.h"
#include "tests/e2e/BootChild.h"
#include "tests/e2e/E2eSupport.h"

// Runs whole starts of the game in child processes and judges each from two sides: the JSON report
// the child leaves, and the preferences file it stored, which this process then opens itself.
// Starts within one test share a data directory, so a later start finds the records of the earlier
// ones, while separate tests begin with an empty one. The parameterised cases reuse the same
// fixture, but point the game at an address where nothing answers and look at the report alone.
extern char** environ;

namespace Pellimorne::E2e {
namespace {

using Framework::FileBasedPrefs;
using Json = nlohmann::json;

// Compared as a whole list, so a missing, extra or reordered step fails the test. The hot-fix step
// is expected even when version checking is off.
const std::vector<std::string> kChainToPlay = {
    "ProcedureLaunch",
    "ProcedureSplash",
    "ProcedureSplashPostProcess",
    "ProcedureCheckVersion",
    "ProcedureHotFix",
    "ProcedureLoadTableConfig",
    "ProcedureAppPlayPreProcess",
    "ProcedureAppPlayLaunch",
};

// 2026-03-02 10:00 in the game's time zone.
const int64_t kDay1 = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);
// Used both to move a start to the next date and, in DayNumber, to cut a time down to whole days.
constexpr int64_t kDayMs = 86400000;

class BootTest : public ::testing::Test {
protected:
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array and not a
    // string literal. If it fails, the fatal assertion keeps the test body from running.
    void SetUp() override {
        char pattern[] = "/tmp/blokora-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    // The error_code overload reports a failed removal through ec instead of throwing; the result
    // is ignored, so leftovers do not fail a test.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // One start of the game; the report of what it did.
    Json Start(BootOptions options) {
        // Overwrites whatever path the caller set: the same data directory for each start is what
        // carries records from one to the next. The report gets a fresh number instead (report-0,
        // report-1), so an earlier report cannot be taken for the new one.
        options.dataDir = m_dir + "/data";
        options.reportPath = m_dir + "/report-" + std::to_string(m_starts++) + ".json";
        return RunGameChild("--boot-child", ToArgument(options), options.reportPath);
    }

    // The stored preferences file as the next start reads it.
    void OpenStore() {
        // The child wrote the file from another process, so the test calls this again after each
        // start, before it looks at the new records.
        Engine::Application::SetDataDirectory(m_dir + "/data");
        Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
        Framework::ClientSecrets::Reload();
        FileBasedPrefs::ResetForTests();
        FileBasedPrefs::SetIsEncrypt(true);
    }

    // A stored time stamp in seconds, taken during the start: the clock moves on with the frames.
    static void ExpectStampDuringStart(const std::string& key, int64_t startMs, int64_t plus = 0) {
        // A missing key counts as 0 and so fails the lower bound with the key's name, where stoll
        // on an empty text would throw. With plus = 60 the stamp must lie 60 to 90 seconds after
        // the start.
        const std::string text = FileBasedPrefs::GetString(key, "");
        const int64_t stamp = text.empty() ? 0 : std::stoll(text);
        EXPECT_GE(stamp, startMs / 1000 + plus) << key;
        EXPECT_LE(stamp, startMs / 1000 + plus + 30) << key;
    }

    // Shifts to local time before dividing, so the date changes at local midnight: 17:00 UTC
    // already belongs to the next day. The division drops the time of day and the result is in
    // seconds; kDay1, 10:00 local, gives "1772409600".
    static std::string DayNumber(int64_t utcMs) {
        const int64_t local = utcMs + int64_t(kLocalOffsetSeconds) * 1000;
        return std::to_string(local / kDayMs * 86400);
    }

    std::string m_dir;
    int m_starts = 0;
};

// Three starts on one data directory: a first day, the next day, and an hour later on that same
// day. Each plays the default 61 seconds, just enough for one play minute, so GameTimeTotal goes
// from 1 to 2.
TEST_F(BootTest, FirstStartRunsTheChainAndLaterStartsCountTheDays) {
    BootOptions day1;
    day1.utcMilliseconds = kDay1;
    Json first = Start(day1);
    EXPECT_EQ(first["chain"].get<std::vector<std::string>>(), kChainToPlay);
    EXPECT_TRUE(first["logoOpen"]) << "the logo window stays open while checking is off";
    EXPECT_TRUE(first["mainSceneLoaded"]);
    EXPECT_TRUE(first["tablesPreRead"]);
    EXPECT_TRUE(first["tablesRead"]);
    EXPECT_TRUE(first["firstTimeRunning"]);
    EXPECT_TRUE(first["todayFirstOpen"]);
    EXPECT_EQ(first["gameTimeTotalAtPlay"], 0);
    EXPECT_EQ(first["gameTimeTotalAfterPlay"], 1) << "the play-minute timer runs";
    EXPECT_EQ(first["gameStarts"], 1) << "scene loaded and logo bar passed: one start of play";

    OpenStore();
    EXPECT_TRUE(FileBasedPrefs::GetBool("RUNAPPBEFORE", false));
    EXPECT_TRUE(FileBasedPrefs::HasKeyForBool("IsOpenFullModule"));
    // The fallback is the opposite of the expected value, so a record that was never written
    // cannot pass; the -1 fallbacks below serve the same purpose.
    EXPECT_FALSE(FileBasedPrefs::GetBool("IsOpenFullModule", true));
    EXPECT_TRUE(FileBasedPrefs::GetBool("HasSister_10000", false));
    EXPECT_EQ(FileBasedPrefs::GetInt("ChosedSister", 0), 10000);
    EXPECT_EQ(FileBasedPrefs::GetInt("GameTimeTotal", -1), 1);
    EXPECT_EQ(FileBasedPrefs::GetInt("GameTimeTotalToday", -1), 1);
    EXPECT_EQ(FileBasedPrefs::GetString("IS_NEW_DAY", ""), DayNumber(kDay1));
    ExpectStampDuringStart("ShopRefreshTimeStamp", kDay1);
    // The next refresh is exactly three hours after the stored one. Both are read back from the
    // store, so the check does not depend on when in the start the stamp was taken.
    EXPECT_EQ(std::stoll(FileBasedPrefs::GetString("ShopNextRefreshTimeStamp", "0")),
              std::stoll(FileBasedPrefs::GetString("ShopRefreshTimeStamp", "0")) + 10800);
    EXPECT_EQ(FileBasedPrefs::GetInt("playDay", 0), 1);
    EXPECT_EQ(Json::parse(FileBasedPrefs::GetString("Pellimorne.App.CoreData", "{}")),
              (Json{{"_isPrivacyAgree", false}, {"playerMoney", 100}, {"playerMoneyConsume", 0}}));
    // 10:00 local: 600 minutes of the day's pool are gone.
    EXPECT_NEAR(FileBasedPrefs::GetFloat("MoneyPool", 0), 14600, 0.5);
    ExpectStampDuringStart("MoneyTimer", kDay1);
    ExpectStampDuringStart("GameTimeStamp", kDay1, 60);

    BootOptions day2;
    day2.utcMilliseconds = kDay1 + kDayMs;
    Json second = Start(day2);
    EXPECT_EQ(second["chain"].get<std::vector<std::string>>(), kChainToPlay);
    EXPECT_FALSE(second["firstTimeRunning"]);
    EXPECT_TRUE(second["todayFirstOpen"]);
    OpenStore();
    EXPECT_EQ(FileBasedPrefs::GetInt("playDay", 0), 2);
    EXPECT_EQ(FileBasedPrefs::GetString("IS_NEW_DAY", ""), DayNumber(kDay1 + kDayMs));
    EXPECT_EQ(FileBasedPrefs::GetInt("GameTimeTotal", -1), 2);
    EXPECT_EQ(FileBasedPrefs::GetInt("GameTimeTotalToday", -1), 2) << "never reset by the shell";
    ExpectStampDuringStart("ShopRefreshTimeStamp", kDay1 + kDayMs);
    EXPECT_EQ(FileBasedPrefs::GetInt("ChosedSister", 0), 10000);
    EXPECT_TRUE(FileBasedPrefs::GetBool("RUNAPPBEFORE", false));
    EXPECT_EQ(
        Json::parse(FileBasedPrefs::GetString("Pellimorne.App.CoreData", "{}"))["playerMoney"],
        100);

    // 11:00 local on the second day, so the date has not changed since the last start.
    BootOptions sameDay;
    sameDay.utcMilliseconds = kDay1 + kDayMs + 3600 * 1000;
    Json third = Start(sameDay);
    EXPECT_FALSE(third["todayFirstOpen"]);
    OpenStore();
    EXPECT_EQ(FileBasedPrefs::GetInt("playDay", 0), 2) << "a second start on one day counts once";
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// PrintTo lets gtest show that name in its messages.
struct VersionCase {
    const char* name;
    bool reachable;
    bool noUpdateCanPlay;
    const char* content;
    const char* no;
    bool quits;
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

class VersionCheckTest : public BootTest, public ::testing::WithParamInterface<VersionCase> {};

// The answer is "no" in each case; what that button says and does depends on noUpdateCanPlay.
TEST_P(VersionCheckTest, WithoutContentServerTheDialogAsksAndTheAnswerIsFollowed) {
    const VersionCase& c = GetParam();
    BootOptions options;
    options.utcMilliseconds = kDay1;
    options.checkVersion = true;
    options.networkReachable = c.reachable;
    options.noUpdateCanPlay = c.noUpdateCanPlay;
    options.answer = "no";
    // No content server listens there.
    setenv("BLOKORA_CONTENT_SERVER", "http://127.0.0.1:9/content/", 1);
    Json report = Start(options);
    // Cleared before the first ASSERT, which would leave the function and let the address reach
    // later tests.
    unsetenv("BLOKORA_CONTENT_SERVER");
    ASSERT_TRUE(report.contains("messageBox")) << report.dump(2);
    EXPECT_EQ(report["messageBox"]["title"], "提示");
    EXPECT_EQ(report["messageBox"]["content"], c.content);
    EXPECT_EQ(report["messageBox"]["ok"], "重试");
    EXPECT_EQ(report["messageBox"]["no"], c.no);
    EXPECT_EQ(report["quitRequested"], c.quits);
    EXPECT_FALSE(report["logoOpen"]) << "the version window replaced the logo window";
    // A start that quits is only checked for where it stopped; one that plays on must go through
    // the full chain.
    if (c.quits) {
        EXPECT_EQ(report["chain"].back(), "ProcedureCheckVersion");
    } else {
        EXPECT_EQ(report["chain"].get<std::vector<std::string>>(), kChainToPlay);
        EXPECT_TRUE(report["mainSceneLoaded"]);
    }
}

// Reachability changes only the message, while noUpdateCanPlay changes the second button's label
// and whether the game quits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheckTest,
    ::testing::Values(VersionCase{"ServerUnreachable", true, false,
                                  "获取服务器版本失败：Couldn't connect to server", "退出", true},
                      VersionCase{"NoNetwork", false, false, "请检查网络连接状态", "退出", true},
                      VersionCase{"PlayWithoutUpdate", true, true,
                                  "获取服务器版本失败：Couldn't connect to server", "直接进入",
                                  false}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Pellimorne::E2e
