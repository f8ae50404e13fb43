#include "engine/native/Clipboard.h"

#include <SDL.h>

namespace Engine {

namespace {

std::string& Kept() {
    static std::string& text = *new std::string();
    return text;
}

bool HasDesktop() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetVideoDriver(0) != nullptr &&
           SDL_GetCurrentVideoDriver() != nullptr &&
           std::string(SDL_GetCurrentVideoDriver()) != "offscreen" &&
           std::string(SDL_GetCurrentVideoDriver()) != "dummy";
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
