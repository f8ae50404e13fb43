// The board as a player sees it: a full board and a board mid-clear with its effects, drawn by the
// off-screen renderer at the phone's size and written to build/screenshots/ for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/play/BoardTestSupport.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Application.h"
#include "engine/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ScreenCapture.h"
#include "engine/world/Camera.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {
namespace {

class BoardScreenshotTest : public BoardTest {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        BoardTest::SetUp();
        std::filesystem::create_directories(kDir);
    }
    void TearDown() override {
        Engine::RenderSystem::Stop();
        BoardTest::TearDown();
    }
    // The screen pixel under a cell's centre.
    uint32_t PixelAt(int32_t row, int32_t col) {
        Engine::RenderSystem::RenderFrame();
        const Engine::Vector2 c = board->CellCentre(row, col);
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint({c.x, c.y, 0});
        return Engine::RenderTest::ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    void Shoot(const std::string& name) {
        Engine::RenderSystem::RenderFrame();
        EXPECT_TRUE(Engine::ScreenCapture::CaptureScreenshot(kDir + name));
    }
    const std::string kDir = BLOKORA_BINARY_DIR "/screenshots/";
};

TEST_F(BoardScreenshotTest, FullBoardAndABoardMidClear) {
    Run(0.1f);
    board->Init();
    AppComponent::AppBoot::DataRecord()->SetInt("PlayerLevelCount", 120);
    const auto layout = board->GenerateBlockArray(10, 10);
    board->CreateBlock(layout, nullptr);
    board->SetCanClick(true);
    Run(1.2f);
    board->GetCanClearBlocks();
    const uint32_t panel = PixelAt(0, 0);
    Shoot("board_full.png");

    // The largest group goes; a few steps in, some tiles are gone and their bursts fly.
    int32_t largest = 0;
    size_t size = 0;
    for (const auto& [id, tiles] : board->Model().ClearableGroups())
        if (tiles.size() > size) size = tiles.size(), largest = id;
    ASSERT_GE(size, 2u);
    const int32_t cell = board->Model().CellOf(board->Model().ClearableGroups().at(largest)[0]);
    const int32_t row = cell / 10, col = cell % 10;
    board->ClearBlocks(largest, false);
    Run(0.2f);
    Shoot("board_midclear.png");
    EXPECT_FALSE(Engine::RenderTest::Near(PixelAt(row, col), panel, 4))
        << "the cleared cell shows its burst, not the tile it held";
    Run(1.5f);
    EXPECT_EQ(board->BlockCount(), 100 - static_cast<int32_t>(size));
}

}  // namespace
}  // namespace Pellimorne::App::Testing
