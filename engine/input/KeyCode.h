#pragma once

namespace Engine {

// Keys the game reads. The values follow the usual key-code table (Escape is 27), so codes
// written in settings keep their meaning.
enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
};

}  // namespace Engine
