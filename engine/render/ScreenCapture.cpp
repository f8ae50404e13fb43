#include "engine/render/ScreenCapture.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/render/Display.h"

namespace Engine {

namespace {

// An SDL stream that appends what is written to a byte vector.
size_t VectorWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(ptr);
    out->insert(out->end(), bytes, bytes + size * num);
    return num;
}

Sint64 VectorSize(SDL_RWops* ctx) {
    return static_cast<Sint64>(
        static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
}

Sint64 VectorSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
    // Only telling the position is needed by the encoder.
    if (offset == 0 && whence == RW_SEEK_CUR) return VectorSize(ctx);
    return -1;
}

int VectorClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

bool ScreenCapture::ReadPixels(Texture2D& into, int x, int y, int width, int height, int destX,
                               int destY) {
    SDL_Renderer* r = Display::Renderer();
    if (!r) {
        Debug::LogError("ReadPixels: nothing is drawn (the display is not open).");
        return false;
    }
    RenderSystem::EnsureDrawn();
    const int sw = Screen::Width(), sh = Screen::Height();
    // Clip the region to the screen, moving the destination with it.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, sw), y1 = std::min(y + height, sh);
    destX += x0 - x;
    destY += y0 - y;
    // And to the texture.
    if (destX < 0) {
        x0 -= destX;
        destX = 0;
    }
    if (destY < 0) {
        y0 -= destY;
        destY = 0;
    }
    x1 = std::min(x1, x0 + into.Width() - destX);
    y1 = std::min(y1, y0 + into.Height() - destY);
    if (x1 <= x0 || y1 <= y0) {
        into.Touch();
        return true;
    }
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    // The renderer counts rows from the top.
    const SDL_Rect src{x0, sh - y1, w, h};
    if (SDL_RenderReadPixels(r, &src, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0) {
        Debug::LogError(std::string("ReadPixels: ") + SDL_GetError());
        return false;
    }
    // Both are stored top row first: the region's top row lands on the texture row that sits
    // (destY + h - 1) rows above the texture's bottom.
    const int topRow = into.Height() - (destY + h);
    for (int row = 0; row < h; ++row) {
        std::memcpy(
            into.Pixels().data() + (static_cast<size_t>(topRow + row) * into.Width() + destX) * 4,
            rows.data() + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
    }
    into.Touch();
    return true;
}

Texture2D ScreenCapture::ReadScreen() {
    Texture2D t(Screen::Width(), Screen::Height());
    if (!ReadPixels(t, 0, 0, t.Width(), t.Height())) return Texture2D();
    return t;
}

std::vector<uint8_t> ScreenCapture::EncodeToPNG(const Texture2D& texture, bool withAlpha) {
    std::vector<uint8_t> out;
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0 || texture.Pixels().size() < static_cast<size_t>(w) * h * 4) {
        Debug::LogError("EncodeToPNG: the texture has no pixels.");
        return out;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(texture.Pixels().data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* rgb = nullptr;
    if (s && !withAlpha) rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_RWops* rw = SDL_AllocRW();
    if (!s || (!withAlpha && !rgb) || !rw) {
        Debug::LogError(std::string("EncodeToPNG: ") + SDL_GetError());
        if (rw) SDL_FreeRW(rw);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
        return out;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = nullptr;
    rw->write = VectorWrite;
    rw->close = VectorClose;
    rw->hidden.unknown.data1 = &out;
    if (IMG_SavePNG_RW(rgb ? rgb : s, rw, 1) != 0) {
        Debug::LogError(std::string("EncodeToPNG: ") + IMG_GetError());
        out.clear();
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    return out;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    Texture2D t = ReadScreen();
    if (t.Width() == 0) {
        Debug::LogError("Screenshot \"" + path + "\": the screen cannot be read.");
        return false;
    }
    const std::vector<uint8_t> png = EncodeToPNG(t, false);
    if (png.empty()) return false;
    std::string error;
    if (!Files::WriteAllAtomic(
            path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
            &error)) {
        Debug::LogError("Screenshot \"" + path + "\": " + error);
        return false;
    }
    return true;
}

}  // namespace Engine
