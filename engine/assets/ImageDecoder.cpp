#include "engine/assets/ImageDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

namespace {
// The largest picture read: the usual texture limit of a phone (64 MiB of pixels). The game's own
// atlases are far below it.
constexpr uint32_t kMaxSide = 4096;

uint32_t Be16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]);
}
uint32_t Le16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at + 1])) << 8 | uint8_t(b[at]);
}
uint32_t Be32(std::string_view b, size_t at) {
    return Be16(b, at) << 16 | Be16(b, at + 2);
}
uint32_t Le32(std::string_view b, size_t at) {
    return Le16(b, at + 2) << 16 | Le16(b, at);
}

// The format and size a picture declares in its header, read before anything is decoded, so that
// a small file claiming a huge picture is refused before the decoder allocates for it.
struct Header {
    const char* type = nullptr;  // SDL2_image's name of the format; null: not one the game reads
    uint32_t width = 0, height = 0;
};

bool JpegSize(std::string_view b, Header& h) {
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (uint8_t(b[i]) != 0xFF) return false;
        const uint8_t marker = uint8_t(b[i + 1]);
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const uint32_t length = Be16(b, i + 2);
        if (length < 2) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return false;
            h.height = Be16(b, i + 5);
            h.width = Be16(b, i + 7);
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // data or the end before any frame
        i += 2 + length;
    }
    return false;
}

// Every chunk of a PNG lies inside the bytes, up to IEND. The decoder is not asked otherwise: fed
// a chunk that runs past the end, it waits for the missing bytes for ever.
bool PngIsWhole(std::string_view b) {
    size_t i = 8;
    while (i + 12 <= b.size()) {
        const uint64_t length = Be32(b, i);
        if (length > b.size() - i - 12) return false;
        if (b.substr(i + 4, 4) == "IEND") return true;
        i += 12 + length;
    }
    return false;
}

Header ReadHeader(std::string_view b) {
    Header h;
    auto starts = [&](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
    if (starts("\x89PNG\r\n\x1a\n") && b.size() >= 24 && b.substr(12, 4) == "IHDR") {
        if (PngIsWhole(b)) h = {"PNG", Be32(b, 16), Be32(b, 20)};
    } else if (starts("\xFF\xD8")) {
        if (JpegSize(b, h)) h.type = "JPG";
    } else if (starts("BM") && b.size() >= 26) {
        const uint32_t dib = Le32(b, 14);
        if (dib == 12) {
            h = {"BMP", Le16(b, 18), Le16(b, 20)};
        } else if (dib >= 40) {
            const int32_t w = int32_t(Le32(b, 18)), hh = int32_t(Le32(b, 22));
            const auto side = [](int32_t v) { return v < 0 ? 0u - uint32_t(v) : uint32_t(v); };
            h = {"BMP", side(w), side(hh)};
        }
    } else if (starts("RIFF") && b.size() >= 32 && b.substr(8, 4) == "WEBP") {
        const std::string_view chunk = b.substr(12, 4);
        if (chunk == "VP8X")
            h = {"WEBP", (Le32(b, 24) & 0xFFFFFF) + 1, (Le32(b, 27) & 0xFFFFFF) + 1};
        else if (chunk == "VP8L" && uint8_t(b[20]) == 0x2F)
            h = {"WEBP", (Le32(b, 21) & 0x3FFF) + 1, ((Le32(b, 21) >> 14) & 0x3FFF) + 1};
        else if (chunk == "VP8 ")
            h = {"WEBP", Le16(b, 26) & 0x3FFF, Le16(b, 28) & 0x3FFF};
    }
    return h;
}
}  // namespace

bool ImageDecoder::IsImageExtension(std::string_view ext) {
    for (std::string_view e : {".png", ".jpg", ".jpeg", ".bmp", ".webp"})
        if (ext == e) return true;
    return false;
}

std::shared_ptr<Texture2D> ImageDecoder::Decode(std::string_view bytes, std::string* error) {
    return Decode(bytes, error, kMaxSide);
}

std::shared_ptr<Texture2D> ImageDecoder::Decode(std::string_view bytes, std::string* error,
                                                uint32_t maxSide) {
    maxSide = std::min(maxSide, kMaxSide);
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no image data";
        return nullptr;
    }
    const Header header = ReadHeader(bytes);
    if (header.type == nullptr) {
        // GIF is not among them: its decoder's allocations do not follow from the header, so a
        // few bytes can make it ask for gigabytes. The game ships no GIF.
        if (error) *error = "not a readable image: not a whole PNG, JPEG, BMP or WebP";
        return nullptr;
    }
    if (header.width > maxSide || header.height > maxSide) {
        if (error)
            *error = "the image is too large (" + std::to_string(header.width) + "x" +
                     std::to_string(header.height) + ", at most " + std::to_string(maxSide) +
                     " on a side)";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Only the decoder of the format the header names runs: no other one guesses at the bytes.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, header.type);
    if (loaded == nullptr) {
        if (error) *error = std::string("not a readable image: ") + IMG_GetError();
        return nullptr;
    }
    if (uint32_t(loaded->w) > maxSide || uint32_t(loaded->h) > maxSide) {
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
