/*
 * Checks the letterbox arithmetic on its own, then sends made-up SDL events through EventPump to
 * see what Input and Application report. The event tests open the display headless, where window
 * and screen sizes are equal, so expected positions differ from the pushed ones only by the
 * flipped y. Each of them pushes events, pumps once and calls Input::ProcessFrame before asking
 * for results.
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/render/EventPump.h"

namespace Engine {
namespace {

struct FitCase {
    int windowW, windowH;
    Letterbox expected;
};

TEST(Letterbox, FitsThePortraitScreenIntoAnyWindow) {
    const FitCase cases[] = {
        {540, 960, {0, 0, 540, 960, 0.5f}},      // same shape
        {1000, 960, {230, 0, 540, 960, 0.5f}},   // wide: bars left and right
        {540, 1200, {0, 120, 540, 960, 0.5f}},   // tall: bars above and below
        {2160, 3840, {0, 0, 2160, 3840, 2.0f}},  // larger than the screen
    };
    for (const FitCase& c : cases) {
        // The screen stays 1080x1920 throughout; only the window varies. In the tall case the
        // scale is min(0.5, 0.625) = 0.5, leaving 1200 - 960 = 240 pixels, 120 above and 120
        // below.
        const Letterbox b = Letterbox::Fit(c.windowW, c.windowH, 1080, 1920);
        EXPECT_FLOAT_EQ(b.x, c.expected.x) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(b.y, c.expected.y) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(b.width, c.expected.width);
        EXPECT_FLOAT_EQ(b.height, c.expected.height);
        EXPECT_FLOAT_EQ(b.scale, c.expected.scale);
    }
    EXPECT_EQ(Letterbox::Fit(0, 0, 1080, 1920).width, 0);  // a minimised window
}

TEST(Letterbox, WindowPointsMapToScreenPointsWithTheOriginBottomLeft) {
    // Scale 0.5 with the picture from x = 230 to 770, so the centre gives (500 - 230) / 0.5 = 540.
    const Letterbox b = Letterbox::Fit(1000, 960, 1080, 1920);
    const Vector2 topLeft = b.WindowToScreen(230, 0, 1920);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1920);
    const Vector2 bottomRight = b.WindowToScreen(770, 960, 1920);
    EXPECT_FLOAT_EQ(bottomRight.x, 1080);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    const Vector2 centre = b.WindowToScreen(500, 480, 1920);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
    // (100 - 230) / 0.5 = -260: points in the bars are not clamped to the edge.
    EXPECT_LT(b.WindowToScreen(100, 480, 1920).x, 0);  // in the left bar: off the screen
}

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Open, which sizes the frame from it.
        Screen::SetResolution(300, 600);
        ASSERT_TRUE(Display::Open(true));
        EventPump::Install();
    }
    void TearDown() override {
        // Undoes SetUp in reverse, so the pump is removed while the display is still open.
        EventPump::Uninstall();
        Display::Close();
    }
    // SDL copies the event into its queue; a result of 1 means it was added, not filtered out.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
};

TEST_F(EventPumpTest, PointerEventsReachTheInputAtScreenPoints) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    Push(e);
    EventPump::Pump();
    Input::ProcessFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 10);
    // 600 - 20 = 580, from the height set in SetUp.
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 580);  // origin bottom left
}

TEST_F(EventPumpTest, QuitAsksTheAppToQuitAndKeysReachTheInput) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;  // the Android back key is the back key
    Push(e);
    // Clears the key fields before the same variable is used for the second event. Both are queued
    // before the single Pump, which must handle them in one call.
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    EventPump::Pump();
    Input::ProcessFrame();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace Engine
