// The message box and the toasts drawn headless on the phone screen, over the test window. The
// screenshots stay in the build folder for a look.
#include "engine/SceneManager.h"
#include "engine/render/RenderTestSupport.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/MessageBox.h"
#include "framework/ui/MessageBroadcasting.h"
#include "framework/ui/UITestSupport.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Engine::RenderTest::Near;
using Engine::RenderTest::ScreenPixel;

class PopupScreenshotTest : public WindowFixture {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        WindowFixture::SetUp();
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        ASSERT_NE(OpenAndLoad("UITestWindow"), nullptr);
        StepSeconds(0.5f);
    }
    void TearDown() override {
        Engine::RenderSystem::Stop();
        WindowFixture::TearDown();
    }
    static void Capture(const std::string& name) {
        ASSERT_TRUE(
            Engine::ScreenCapture::CaptureScreenshot(std::string(BLOKORA_BINARY_DIR) + "/" + name));
    }
    // How many pixels of a row span are near the colour.
    static int CountNear(int y, int x0, int x1, uint32_t colour, int tolerance = 6) {
        int n = 0;
        for (int x = x0; x < x1; x += 2) n += Near(ScreenPixel(x, y), colour, tolerance);
        return n;
    }
};

TEST_F(PopupScreenshotTest, MessageBoxDimsTheScreenAndShowsARoundedPanel) {
    MessageBox::Show("提示", "当前网络不佳，请检查网络后再连接", nullptr, "重新连接", "取消");
    StepSeconds(0.5f);
    Capture("messagebox.png");
    // The panel is white in its middle and rounded at its corners (the dimmed screen shows).
    EXPECT_EQ(ScreenPixel(540, 1150), 0xFFFFFFFFu);
    const uint32_t corner = ScreenPixel(104, 1317);
    EXPECT_NE(corner, 0xFFFFFFFFu) << std::hex << corner;
    // Around it the window below is dimmed.
    EXPECT_LT((ScreenPixel(30, 1800) >> 24) & 0xFF, 0x50u) << std::hex << ScreenPixel(30, 1800);
    // The two buttons in their colours, side by side and centred.
    EXPECT_GT(CountNear(773, 200, 540, 0xA9B7CCFFu), 40);
    EXPECT_GT(CountNear(773, 540, 880, 0xFF9A2EFFu), 40);
    // White caption pixels on the OK button, dark title pixels near the top.
    int caption = 0, dark = 0;
    for (int y = 780; y < 812; y += 2) caption += CountNear(y, 620, 880, 0xFFFFFFFFu, 10);
    for (int y = 1210; y < 1260; y += 2) dark += CountNear(y, 440, 640, 0x5B3A1AFFu, 40);
    EXPECT_GT(caption, 20);
    EXPECT_GT(dark, 20);
}

TEST_F(PopupScreenshotTest, SingleButtonStaysCentred) {
    MessageBox::Show("提示", "资源更新失败，请重试", nullptr, "确定", "取消",
                     MessageBoxShowStyle::Title_Content_Ok);
    StepSeconds(0.5f);
    Capture("messagebox-ok.png");
    EXPECT_TRUE(Near(ScreenPixel(540, 773), 0xFF9A2EFFu, 6)) << std::hex << ScreenPixel(540, 773);
    EXPECT_EQ(CountNear(773, 200, 370, 0xA9B7CCFFu), 0);
}

TEST_F(PopupScreenshotTest, ToastsShowTheirPillsAboveTheWindow) {
    FloatMessage::Show("数据请求失败，请重试");
    AnotherFloatMessage::Show("QA:测试模式已开启");
    StepSeconds(0.5f);
    Capture("toasts.png");
    // The dark pill below the middle and the blue one above it, with white text on them.
    // The dark pill is see-through over the window's cream panel (about 0x433A49): the tolerance
    // leaves room for a level of rounding either way in the blend.
    EXPECT_GT(CountNear(720, 200, 880, 0x2B2336FFu, 28), 60);
    EXPECT_GT(CountNear(1220, 200, 880, 0x2A5590FFu, 40), 60);
    int white = 0;
    for (int y = 700; y < 740; y += 2) white += CountNear(y, 200, 880, 0xFFFFFFFFu, 16);
    EXPECT_GT(white, 20);
}

TEST_F(PopupScreenshotTest, BroadcastBannerOverTheMainScene) {
    // The game's main scene behind it, in place of the test window.
    UIManager::CloseUIWindow("UITestWindow");
    StepSeconds(0.5f);
    auto scene =
        Engine::Files::ReadAll(std::string(BLOKORA_CONTENT_DIR) + "/Assets/Scenes/Main.scene");
    ASSERT_TRUE(scene.has_value());
    Write("content/Assets/Scenes/Main.scene", *scene);
    Engine::SceneManager::RegisterScenePath("Assets/Scenes/Main.scene");
    Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Additive);
    MessageBroadcasting::ShowOneX(
        {"恭喜玩家<color=#FF384B>快乐小鱼</color>成功提现<color=#FF384B>0.3</color>元",
         "恭喜玩家<color=#FF384B>阿杰</color>成功提现<color=#FF384B>5</color>元"},
        10, true);
    StepSeconds(2.0f);
    Capture("banner.png");
    // Rows count from the bottom. The pill's gold rim and dark face near the top, the horn on
    // its left, white text in its lane.
    EXPECT_GT(CountNear(1589, 300, 780, 0xEBB94BFFu, 24), 60);
    EXPECT_GT(CountNear(1580, 300, 800, 0x332244FFu, 12), 60);
    int horn = 0, white = 0;
    for (int y = 1535; y < 1570; y += 2) horn += CountNear(y, 205, 265, 0xFFC13AFFu, 40);
    for (int y = 1535; y < 1570; y += 2) white += CountNear(y, 290, 860, 0xFFFFFFFFu, 30);
    EXPECT_GT(horn, 20);
    EXPECT_GT(white, 20);
    MessageBroadcasting::Dispose();
}

TEST_F(PopupScreenshotTest, BroadcastBannerInsideAWindowDrawsWithIt) {
    UIWindowBase* window = UIManager::GetUI("UITestWindow");
    ASSERT_NE(window, nullptr);
    MessageBroadcasting::ShowOneX(
        {"恭喜玩家<color=#FF384B>阿杰</color>成功提现<color=#FF384B>5</color>元"}, 10, true,
        window);
    StepSeconds(1.0f);
    Capture("banner-window.png");
    EXPECT_GT(CountNear(1589, 300, 780, 0xEBB94BFFu, 24), 60);
    int white = 0;
    for (int y = 1535; y < 1570; y += 2) white += CountNear(y, 290, 860, 0xFFFFFFFFu, 30);
    EXPECT_GT(white, 20);
    MessageBroadcasting::Dispose();
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
