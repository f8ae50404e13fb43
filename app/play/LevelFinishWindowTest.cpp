// The level result window, which the game itself never opens: the won count-up with its star
// pulses, the lost score, and its three buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/play/BoardTestSupport.h"
#include "app/play/LevelFinishWindow.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {
namespace {

using Framework::UI::UIManager;

// Opens the window over the board fixture with a known record: level 3, 2000 points saved and 3100
// reached, so the won count has a fixed range to check.
class LevelFinishWindowTest : public BoardTest {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        BoardTest::SetUp();
        // The record is fetched after the base SetUp and filled before game->Init(), so the game
        // starts from these values.
        record = AppComponent::AppBoot::DataRecord();
        record->SetInt("PlayerLevelCount", 3);
        record->SetInt("PlayerZongFenSave", 2000);
        record->SetInt("PlayerZongFen", 3100);
        game->Init();
    }
    void TearDown() override {
        Engine::RenderSystem::Stop();
        BoardTest::TearDown();
    }
    // Passes the flag as the first open parameter, where OnOpen looks for it. The 0.4 s run here
    // already uses up part of the 2 s count.
    LevelFinishWindow* Open(bool won) {
        UIManager::OpenUIWindow<LevelFinishWindow>(nullptr, {won});
        Run(0.4f);
        return UIManager::GetUI<LevelFinishWindow>();
    }
    static bool Active(LevelFinishWindow* w, const char* name) {
        return w->GetGameObject(name)->ActiveInHierarchy();
    }
    long Played(const std::string& sound) {
        const auto p = Heard();
        return std::count(p.begin(), p.end(), sound);
    }
    AppComponent::DataRecordComponent* record = nullptr;
};

TEST_F(LevelFinishWindowTest, AWonLevelCountsTheScoreUpThenOffersTheNextLevel) {
    LevelFinishWindow* w = Open(true);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Active(w, "Btn_NextLevel"));
    EXPECT_FALSE(Active(w, "Img_dianshi")) << "full module off";
    // Now 1.4 s into the 2 s count, so the number must lie strictly between the two scores.
    Run(1.0f);
    const int counted = std::stoi(w->GetText("Txt_zongfen")->GetText());
    EXPECT_GT(counted, 2000);
    EXPECT_LT(counted, 3100);
    // At 2.6 s the count is over, which brings the exact total, the button and the closing sound.
    Run(1.2f);
    EXPECT_EQ(w->GetText("Txt_zongfen")->GetText(), "3100");
    EXPECT_TRUE(Active(w, "Btn_NextLevel"));
    EXPECT_EQ(Played("s_levelComplete2"), 1);
    EXPECT_EQ(Played("s_guankatiaofen"), 20) << "one per pulse";
    std::filesystem::create_directories(BLOKORA_BINARY_DIR "/screenshots");
    Engine::RenderSystem::RenderFrame();
    Engine::ScreenCapture::CaptureScreenshot(BLOKORA_BINARY_DIR "/screenshots/level_won.png");

    w->GetButton("Btn_NextLevel")->onClick();
    // Gives the close time to finish before the window is looked up again.
    Run(0.5f);
    EXPECT_EQ(record->GetInt("PlayerLevelCount"), 4);
    EXPECT_EQ(UIManager::GetUI<LevelFinishWindow>(), nullptr);
}

TEST_F(LevelFinishWindowTest, ALostLevelShowsTheScoreAndItsButtons) {
    struct Case {
        const char* button;
        bool fullModule;
        int32_t level, score;
        bool closes;
    };
    // The last three columns are the expected level, score and closing. Continuing keeps level 3
    // and its score, the same click with the full module changes nothing, and a restart goes back
    // to level 1 with 0 points.
    const Case cases[] = {
        {"Btn_failedLevel_continue", false, 3, 3100, true},
        {"Btn_failedLevel_continue", true, 3, 3100, false},
        {"Btn_failedLevel", false, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.fullModule ? " with the full module" : ""));
        // All cases share one record, so each sets its starting values again before opening.
        record->SetInt("PlayerLevelCount", 3);
        record->SetInt("PlayerZongFen", 3100);
        record->SetBool("IsOpenFullModule", c.fullModule);
        LevelFinishWindow* w = Open(false);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetText("Txt_Zongfen2")->GetText(), "3100");
        EXPECT_TRUE(Active(w, "Failed"));
        EXPECT_FALSE(Active(w, "Complete"));
        EXPECT_EQ(Active(w, "Img_dianshi"), c.fullModule);
        w->GetButton(c.button)->onClick();
        Run(0.5f);
        EXPECT_EQ(record->GetInt("PlayerLevelCount"), c.level);
        EXPECT_EQ(record->GetInt("PlayerZongFen"), c.score);
        EXPECT_EQ(UIManager::GetUI<LevelFinishWindow>() == nullptr, c.closes);
        // The case that leaves the window open closes it here, so the next Open doesn't meet the
        // old one.
        if (!c.closes) UIManager::CloseUIWindow<LevelFinishWindow>(false);
        Run(0.3f);
    }
}

}  // namespace
}  // namespace Pellimorne::App::Testing
