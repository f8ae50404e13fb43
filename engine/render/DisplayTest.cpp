#include "engine/render/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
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
    EXPECT_LT(b.WindowToScreen(100, 480, 1920).x, 0);  // in the left bar: off the screen
}

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(300, 600);
        ASSERT_TRUE(Display::Open(true));
    }
    void TearDown() override {
        EventPump::SetSink(nullptr);
        EventPump::TakeQueued();
        Display::Close();
    }
};

TEST_F(EventPumpTest, MouseAndTouchBecomeScreenPointers) {
    SDL_Event e{};
    PlatformEvent out;
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    ASSERT_TRUE(EventPump::Translate(e, out));
    EXPECT_EQ(out.kind, PlatformEvent::Kind::PointerDown);
    EXPECT_EQ(out.source, PlatformEvent::Source::Mouse);
    EXPECT_EQ(out.pointerId, 0);
    EXPECT_FLOAT_EQ(out.position.x, 10);
    EXPECT_FLOAT_EQ(out.position.y, 580);

    e.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy of a touch: the finger event has it
    EXPECT_FALSE(EventPump::Translate(e, out));

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    ASSERT_TRUE(EventPump::Translate(f, out));
    EXPECT_EQ(out.source, PlatformEvent::Source::Touch);
    EXPECT_EQ(out.pointerId, 0);
    EXPECT_FLOAT_EQ(out.position.x, 150);
    EXPECT_FLOAT_EQ(out.position.y, 450);
    f.tfinger.fingerId = 78;  // a second finger gets the next id
    ASSERT_TRUE(EventPump::Translate(f, out));
    EXPECT_EQ(out.pointerId, 1);
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 77;
    ASSERT_TRUE(EventPump::Translate(f, out));
    EXPECT_EQ(out.kind, PlatformEvent::Kind::PointerUp);
    EXPECT_EQ(out.pointerId, 0);
    f.type = SDL_FINGERMOTION;  // a finger that is no longer down
    EXPECT_FALSE(EventPump::Translate(f, out));
}

TEST_F(EventPumpTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    SDL_Event e{};
    PlatformEvent out;
    e.type = SDL_KEYDOWN;
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        e.key.keysym.sym = k;
        ASSERT_TRUE(EventPump::Translate(e, out));
        EXPECT_TRUE(out.back);
        EXPECT_EQ(out.key, k);
    }
    e.key.keysym.sym = SDLK_a;
    ASSERT_TRUE(EventPump::Translate(e, out));
    EXPECT_FALSE(out.back);
}

TEST_F(EventPumpTest, EventsWaitForTheInputModuleThenFlowToIt) {
    PlatformEvent a, b;
    a.text = "a";
    b.text = "b";
    EventPump::Deliver(a);
    EventPump::Deliver(b);
    std::vector<std::string> got;
    EventPump::SetSink([&](const PlatformEvent& e) { got.push_back(e.text); });
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));  // what waited, in order
    EventPump::Deliver(a);
    EXPECT_EQ(got.size(), 3u);
    EXPECT_TRUE(EventPump::TakeQueued().empty());
}

TEST_F(EventPumpTest, TheWaitingQueueKeepsTheNewestEvents) {
    for (size_t i = 0; i < EventPump::kQueueLimit + 10; ++i) {
        PlatformEvent e;
        e.pointerId = static_cast<int>(i);
        EventPump::Deliver(e);
    }
    auto q = EventPump::TakeQueued();
    ASSERT_EQ(q.size(), EventPump::kQueueLimit);
    EXPECT_EQ(q.front().pointerId, 10);
}

TEST_F(EventPumpTest, QuitAsksTheAppToQuitAndTextReachesTheInput) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "中");
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EventPump::Pump();
    EXPECT_TRUE(Application::IsQuitRequested());
    auto q = EventPump::TakeQueued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].kind, PlatformEvent::Kind::TextInput);
    EXPECT_EQ(q[0].text, "中");
}

}  // namespace
}  // namespace Engine
