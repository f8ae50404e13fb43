#pragma once

#include <string>

namespace Engine {

// The system clipboard: the desktop's while a window is open, else one kept by the game.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace Engine
