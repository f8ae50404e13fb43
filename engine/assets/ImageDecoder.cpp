#include "engine/assets/ImageDecoder.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

namespace {
// Refuses pictures whose pixels would not fit in memory comfortably (the largest atlas the game
// uses is far below).
constexpr int64_t kMaxPixels = int64_t(16384) * 16384;
}  // namespace

bool ImageDecoder::IsImageExtension(std::string_view ext) {
    for (std::string_view e : {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif", ".webp"})
        if (ext == e) return true;
    return false;
}

std::shared_ptr<Texture2D> ImageDecoder::Decode(std::string_view bytes, std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no image data";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (loaded == nullptr) {
        if (error) *error = std::string("not a readable image: ") + IMG_GetError();
        return nullptr;
    }
    if (int64_t(loaded->w) * loaded->h > kMaxPixels) {
        SDL_FreeSurface(loaded);
        if (error) *error = "the image is too large";
        return nullptr;
    }
    // Most pictures decode as RGBA8 already; only the others are converted.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (rgba == nullptr) {
        if (error) *error = std::string("cannot convert the image: ") + SDL_GetError();
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            texture->Pixels().data() + row * y,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->Touch();
    return texture;
}

}  // namespace Engine
