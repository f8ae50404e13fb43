#include "engine/native/Clipboard.h"

#include <SDL.h>

namespace Engine {

namespace {

std::string& Kept() {
    static std::string& text = *new std::string();
    return text;
}

// A real video driver is up: the off-screen and dummy drivers have no clipboard to share.
bool HasDesktop() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string(driver) != "offscreen" &&
           std::string(driver) != "dummy";
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    Kept() = text;
    if (HasDesktop()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    if (HasDesktop() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text != nullptr ? text : "";
        SDL_free(text);
        return out;
    }
    return Kept();
}

}  // namespace Engine
