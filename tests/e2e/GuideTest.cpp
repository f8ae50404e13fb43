// The first level's guide played headless through the input layer, each start in a child
// process: a first start leads the player through the guided tap and the tips to the toast and
// normal play, a second start on the same data has no guide, and the skip button jumps to the
// guide's closing step. The screenshots of each step go to guide-shots/ in the build folder (or
// the folder BLOKORA_GUIDE_SHOTS names).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/WallClock.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/GuideChild.h"

namespace Pellimorne::E2e {
namespace {

using Json = nlohmann::json;

const int64_t kDay1 = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);

int Points(int n) {
    return n * (5 * n + 5) / 2;
}

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/blokora-guide-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    Json Start(const std::string& mode, bool shots = false) {
        GuideOptions options;
        options.dataDir = m_dir + "/data";
        options.reportPath = m_dir + "/guide.json";
        options.mode = mode;
        options.utcMilliseconds = kDay1;
        if (shots) {
            // Kept beside the build for a look, unless a folder is named.
            const char* folder = std::getenv("BLOKORA_GUIDE_SHOTS");
            options.shotDir = folder != nullptr ? folder : BLOKORA_BINARY_DIR "/guide-shots";
            std::filesystem::create_directories(options.shotDir);
        }
        return RunGameChild("--guide-child", ToArgument(options), options.reportPath);
    }

    std::string m_dir;
};

TEST_F(GuideTest, AFirstStartGuidesTheFirstTapThenPlaysNormallyAndASecondStartHasNoGuide) {
    Json r = Start("follow", true);
    ASSERT_TRUE(r.value("finished", false)) << r.dump(2);
    ASSERT_TRUE(r["guideStarted"].get<bool>());

    // The tap step: new-player mode, the spotlight over the marked tile and the hand.
    EXPECT_EQ(r["step1"], 1);
    EXPECT_TRUE(r["newPlayer"].get<bool>());
    EXPECT_TRUE(r["newPlayerStored"].get<bool>());
    EXPECT_TRUE(r["maskShown"].get<bool>());
    EXPECT_TRUE(r["handShown"].get<bool>());
    EXPECT_LT(r["holeToTile"].get<double>(), 2.0);
    // Half the diagonal of the 150 x 150 target node, eased in over about a second.
    EXPECT_LT(r["holeRadius"].get<double>(), 125.0) << "the hole has closed in on one tile";
    EXPECT_NE(r["tip1"].get<std::string>().find("同色方块"), std::string::npos);

    // Elsewhere a press does nothing; on the marked group it clears the group, and the guide
    // goes on half a second later.
    EXPECT_FALSE(r["wrongPressCleared"].get<bool>());
    EXPECT_FALSE(r["wrongPressScored"].get<bool>());
    EXPECT_EQ(r["stepAfterWrongPress"], 1);
    const int group = r["markedGroupSize"].get<int>();
    EXPECT_EQ(r["blocksCleared"], group);
    EXPECT_EQ(r["markedPressPoints"], Points(group));
    EXPECT_EQ(r["stepAt037"], 1);
    EXPECT_EQ(r["stepAt077"], 2);

    // The tips: the progress bar lifted above the dimming with a hand, then the combo tip.
    EXPECT_NE(r["tip2"].get<std::string>().find("进度条"), std::string::npos);
    EXPECT_TRUE(r["barLifted"].get<bool>());
    EXPECT_TRUE(r["hand2Shown"].get<bool>());
    EXPECT_TRUE(r["continueShown"].get<bool>());
    EXPECT_EQ(r["step3"], 3);
    EXPECT_TRUE(r["barRestored"].get<bool>());
    EXPECT_NE(r["tip3"].get<std::string>().find("得分越高"), std::string::npos);

    // The end: the toast, the windows gone, the new-player mode off, normal play.
    EXPECT_EQ(r["toast"], "开始你的闯关吧！");
    EXPECT_FALSE(r["guideRunningAfter"].get<bool>());
    EXPECT_FALSE(r["guideWindowsOpenAfter"].get<bool>());
    EXPECT_FALSE(r["newPlayerAfter"].get<bool>());
    EXPECT_FALSE(r["newPlayerStoredAfter"].get<bool>());
    EXPECT_EQ(r["savedGuide"], 5);
    EXPECT_EQ(r["afterGuidePoints"], Points(r["afterGuideTapGroup"].get<int>()));
    EXPECT_EQ(r["shots"].size(), 4u);

    // The next start of the same player: level 1 again, with no guide.
    Json again = Start("none");
    ASSERT_TRUE(again.value("finished", false)) << again.dump(2);
    EXPECT_FALSE(again["guideStarted"].get<bool>());
    EXPECT_FALSE(again["guideWindowsOpenAfter"].get<bool>());
    EXPECT_FALSE(again["newPlayerAfter"].get<bool>());
    EXPECT_EQ(again["afterGuidePoints"], Points(again["afterGuideTapGroup"].get<int>()));
}

TEST_F(GuideTest, TheSkipButtonJumpsToTheClosingStep) {
    Json r = Start("skip");
    ASSERT_TRUE(r.value("finished", false)) << r.dump(2);
    ASSERT_TRUE(r["guideStarted"].get<bool>());
    EXPECT_EQ(r["toast"], "开始你的闯关吧！");
    EXPECT_FALSE(r["guideRunningAfter"].get<bool>());
    EXPECT_FALSE(r["guideWindowsOpenAfter"].get<bool>());
    EXPECT_FALSE(r["newPlayerAfter"].get<bool>());
    EXPECT_EQ(r["savedGuide"], 5);
    EXPECT_EQ(r["afterGuidePoints"], Points(r["afterGuideTapGroup"].get<int>()));
}

}  // namespace
}  // namespace Pellimorne::E2e
