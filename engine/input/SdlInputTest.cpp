/*
 * Feeds hand-made SDL events to SdlInput::HandleEvent and checks what Input then reports.
 * HandleEvent only queues, so a Player::Step has to come between an event and the check of its
 * effect.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Player.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

using namespace Engine;

namespace {

// Fills the button fields only, so it suits press and release events, not motion or wheel.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlInputTest, MouseAndFingerAreOnePointerWithTheOriginAtTheBottom) {
    Screen::SetResolution(1080, 1920);
    EXPECT_TRUE(SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20)));
    // The copy SDL makes of a touch as a mouse event is left out.
    EXPECT_FALSE(SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));
    Player::Step(0.05f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{100, 1900}));

    SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 100, 20);
    // Queued ahead of the finger's press, so one step handles the mouse release first and the
    // finger's press after it.
    SdlInput::HandleEvent(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    EXPECT_TRUE(SdlInput::HandleEvent(finger));
    finger.tfinger.fingerId = 8;  // a second finger is not the pointer
    EXPECT_FALSE(SdlInput::HandleEvent(finger));
    Player::Step(0.05f);
    // The finger event names no window, so its fractions apply to the screen: 0.5 * 1080 = 540 and
    // (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(Input::MousePosition(), (Vector2{540, 1440}));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SdlInput::HandleEvent(Key(SDL_KEYDOWN, k));
        SdlInput::HandleEvent(Key(SDL_KEYDOWN, k, true));
        Player::Step(0.05f);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        // The release is needed before the next round: both codes map to Escape, and a key still
        // held would not count as pressed again.
        SdlInput::HandleEvent(Key(SDL_KEYUP, k));
        Player::Step(0.05f);
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "好a");
    EXPECT_TRUE(SdlInput::HandleEvent(text));
    Player::Step(0.05f);
    EXPECT_EQ(Input::InputString(), "好a");
    // F5 has no KeyCode, so it is not queued.
    EXPECT_FALSE(SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_F5)));
}

}  // namespace
