// The game played headless through the input layer, each session in a child process: a won level
// leads to level 2 and the next day's start resumes it behind the start-tip window; a lost level
// is retried with the score plus 500 as its target; what the levels stored is in the files after
// the process has ended.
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
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/PlayChild.h"

extern char** environ;

namespace Pellimorne::E2e {
namespace {

using Framework::FileBasedPrefs;
using Json = nlohmann::json;

const int64_t kDay1 = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);

// The same as 5 + 10 + ... + 5n, so a group of 2 gives 15, of 3 gives 30 and of 5 gives 75. The
// division leaves no remainder, because n(n + 1) is always even.
int Points(int n) {
    return n * (5 * n + 5) / 2;
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        // Each test gets a folder of its own and starts with nothing stored.
        char pattern[] = "/tmp/blokora-play-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    Json Play(const std::string& plan, int presetLevel = 0, uint32_t seed = 1,
              int64_t utcMilliseconds = kDay1) {
        PlayOptions options;
        // The data folder is the same for each call within one test, so a second Play resumes what
        // the first one stored. The report path is shared too; the earlier report lives on only in
        // the returned Json.
        options.dataDir = m_dir + "/data";
        options.reportPath = m_dir + "/play.json";
        options.utcMilliseconds = utcMilliseconds;
        options.plan = plan;
        options.presetLevel = presetLevel;
        options.seed = seed;
        return RunGameChild("--play-child", ToArgument(options), options.reportPath);
    }

    // Opens in this process the files that the child left behind, so it belongs after Play has
    // returned.
    void OpenStore() { OpenStoredRecords(m_dir + "/data"); }

    std::string m_dir;
};

TEST_F(PlayTest, AWonLevelLeadsToLevelTwoWithTheScoreItReached) {
    Json report = Play("w");
    // The fallback is the opposite of what is expected, here and in the checks below, so a field
    // missing from the report fails instead of passing unnoticed.
    EXPECT_FALSE(report.value("startTipOpened", true)) << "a first start asks nothing";
    ASSERT_TRUE(report.value("reachedPlay", false)) << report.dump(2);
    EXPECT_EQ(report["firstLevelText"], "关卡1");
    EXPECT_EQ(report["gameStarts"], 1);
    ASSERT_EQ(report["levels"].size(), 1u) << report.dump(2);

    const Json& won = report["levels"][0];
    EXPECT_EQ(won["level"], 1);
    EXPECT_EQ(won["target"], 800) << "level 1's target in the shipped table";
    EXPECT_TRUE(won["won"]) << won.dump(2);
    int expected = 0;
    // Works out the score again from the group sizes alone: groups of 2 and 5 must have brought 15
    // + 75 = 90 points in total.
    for (int n : won["groupSizes"].get<std::vector<int>>()) expected += Points(n);
    EXPECT_EQ(won["points"], expected) << "every tapped group scored n(5n+5)/2";
    EXPECT_GE(won["scoreAtEnd"].get<int>(), 800);
    EXPECT_TRUE(won["nextBoardRunning"]);
    EXPECT_EQ(won["nextLevel"], 2);
    EXPECT_EQ(won["levelText"], "关卡2");
    const int score = won["scoreAtEnd"].get<int>();
    EXPECT_EQ(won["nextScoreSave"], score) << "level 2 starts from the score reached";
    // The target builds on the score carried over, not on a fixed sum: with 850 reached in level
    // 1, level 2 asks for 1850.
    EXPECT_EQ(won["nextTarget"], score + 1000) << "level 2's target in the shipped table";
    EXPECT_EQ(report["gameStartsAtEnd"], 1);

    OpenStore();
    EXPECT_EQ(FileBasedPrefs::GetInt("PlayerLevelCount", 0), 2);
    // With -1 as the fallback, a score that was never stored can't be taken for a real one.
    EXPECT_EQ(FileBasedPrefs::GetInt("PlayerZongFen", -1), score);
    EXPECT_EQ(FileBasedPrefs::GetInt("PlayerZongFenSave", -1), score);
    // Asks for the key itself, since a count read with a fallback of 0 would look the same whether
    // it was stored as 0 or never written.
    EXPECT_FALSE(FileBasedPrefs::HasKeyForInt("FailedCount")) << "nothing was lost";
    EXPECT_TRUE(FileBasedPrefs::HasKeyForBool("IsNewplayer"));
    EXPECT_FALSE(FileBasedPrefs::GetBool("IsNewplayer", true)) << "set at level 2's start";
    EXPECT_TRUE(FileBasedPrefs::HasKeyForBool("ReviewInSelfApp_ios_appstore"));
    EXPECT_FALSE(FileBasedPrefs::GetBool("ReviewInSelfApp_ios_appstore", true));
    for (const char* prop :
         {"PropRefreshCount", "PropRemoveCount", "PropReplaceCount", "SuiPianCount"})
        EXPECT_EQ(FileBasedPrefs::GetInt(prop, 0), 0) << prop;

    // The next day the game resumes level 2 behind the start-tip window.
    Json later = Play("", 0, 2, kDay1 + 86400000);
    // No level is preset here and the clock is 86400000 ms, one day, further on, so the level 2 in
    // the window's text can only come from the files of the first session.
    EXPECT_TRUE(later.value("startTipOpened", false)) << later.dump(2);
    EXPECT_EQ(later["startTipText"], "上次您达到第<size=70><color=#FC3A80>2</color></size>关");
    EXPECT_EQ(later["boardBeforeContinue"], 0) << "no board before continue";
    EXPECT_TRUE(later.value("startTipClosed", false));
    EXPECT_TRUE(later.value("reachedPlay", false)) << "continue builds level 2's board";
    EXPECT_EQ(later["firstLevelText"], "关卡2");
    EXPECT_EQ(later["gameStarts"], 1);
}

TEST_F(PlayTest, AResumedLevelThatIsLostIsRetriedWithTheScorePlusFiveHundred) {
    // A late level has five colours: taking the smallest groups runs out of moves early.
    Json report = Play("l", 250);
    // The preset level is stored before play starts, so even on an empty data folder this start
    // counts as a resumed one and opens the window.
    EXPECT_TRUE(report.value("startTipOpened", false)) << report.dump(2);
    EXPECT_EQ(report["startTipText"], "上次您达到第<size=70><color=#FC3A80>250</color></size>关");
    EXPECT_EQ(report["boardBeforeContinue"], 0) << "no board before continue";
    EXPECT_TRUE(report.value("startTipClosed", false));
    ASSERT_TRUE(report.value("reachedPlay", false)) << report.dump(2);
    EXPECT_EQ(report["firstLevelText"], "关卡250");
    ASSERT_EQ(report["levels"].size(), 1u) << report.dump(2);

    const Json& lost = report["levels"][0];
    EXPECT_EQ(lost["level"], 250);
    EXPECT_FALSE(lost["won"]) << lost.dump(2);
    // Not won alone would also fit a session that ran out of taps or frames; judged shows that the
    // game itself ended the level.
    EXPECT_TRUE(lost["judged"]);
    const int score = lost["scoreAtEnd"].get<int>();
    EXPECT_LT(score, lost["target"].get<int>());
    EXPECT_TRUE(lost["nextBoardRunning"]) << "the retry builds a new board";
    EXPECT_EQ(lost["nextLevel"], 250);
    EXPECT_EQ(lost["levelText"], "关卡250");
    // The retry's target follows from the score at the loss and not from the old target: a loss at
    // 1200 points asks for 1700.
    EXPECT_EQ(lost["nextTarget"], score + 500);
    EXPECT_EQ(lost["nextScoreSave"], score);

    OpenStore();
    EXPECT_EQ(FileBasedPrefs::GetInt("PlayerLevelCount", 0), 250);
    EXPECT_EQ(FileBasedPrefs::GetInt("PlayerZongFen", -1), score);
    EXPECT_EQ(FileBasedPrefs::GetInt("PlayerZongFenSave", -1), score);
    // Exactly 1, so the loss was counted once and building the retry board added nothing to it.
    EXPECT_EQ(FileBasedPrefs::GetInt("FailedCount", 0), 1);
    EXPECT_FALSE(FileBasedPrefs::GetBool("IsNewplayer", true));
}

}  // namespace
}  // namespace Pellimorne::E2e
