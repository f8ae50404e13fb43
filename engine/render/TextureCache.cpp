#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/render/Display.h"

namespace Engine {

namespace {

struct Slot {
    TextureCache::Entry entry;
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    int64_t lastUsed = 0;
};

struct CacheState {
    std::unordered_map<const Texture2D*, Slot> slots;
    std::vector<uint32_t> scratch;
    uint64_t uploads = 0;
};

CacheState& C() {
    static CacheState& c = *new CacheState();
    return c;
}

void Release(Slot& slot) {
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    slot.entry.texture = nullptr;
}

bool Upload(Slot& slot, const Texture2D& t) {
    SDL_Renderer* r = Display::Renderer();
    const int w = t.Width(), h = t.Height();
    if (!r || w <= 0 || h <= 0 || t.Pixels().size() < static_cast<size_t>(w) * h * 4) return false;
    if (!slot.entry.texture || slot.entry.width != w || slot.entry.height != h) {
        Release(slot);
        slot.entry.texture =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!slot.entry.texture) {
            Debug::LogError(std::string("Renderer: cannot make a texture for \"") + t.Name() +
                            "\": " + SDL_GetError());
            return false;
        }
        slot.entry.width = w;
        slot.entry.height = h;
    }
    // RGBA bytes to the renderer's native ARGB words, noting whether anything is see-through.
    CacheState& c = C();
    c.scratch.resize(static_cast<size_t>(w) * h);
    const uint8_t* p = t.Pixels().data();
    bool opaque = true;
    for (size_t i = 0; i < c.scratch.size(); ++i, p += 4) {
        opaque &= p[3] == 255;
        c.scratch[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) |
                       uint32_t{p[2]};
    }
    SDL_UpdateTexture(slot.entry.texture, nullptr, c.scratch.data(), w * 4);
    slot.entry.clearCounts.clear();
    if (!opaque && static_cast<size_t>(w) * h <= TextureCache::kPartTableLimit) {
        auto& t = slot.entry.clearCounts;
        t.assign(static_cast<size_t>(w + 1) * (h + 1), 0);
        for (int y = 0; y < h; ++y) {
            uint32_t row = 0;
            for (int x = 0; x < w; ++x) {
                row += (c.scratch[static_cast<size_t>(y) * w + x] >> 24) != 255;
                t[static_cast<size_t>(y + 1) * (w + 1) + x + 1] =
                    t[static_cast<size_t>(y) * (w + 1) + x + 1] + row;
            }
        }
    }
    SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
    slot.entry.opaque = opaque;
    slot.version = t.Version();
    ++c.uploads;
    return true;
}

}  // namespace

bool TextureCache::Entry::IsOpaque(int x, int y, int w, int h) const {
    if (opaque) return true;
    if (clearCounts.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width ||
        y + h > height)
        return false;
    const size_t stride = static_cast<size_t>(width) + 1;
    auto at = [&](int cx, int cy) { return clearCounts[static_cast<size_t>(cy) * stride + cx]; };
    return at(x + w, y + h) + at(x, y) - at(x + w, y) - at(x, y + h) == 0;
}

const TextureCache::Entry* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return nullptr;
    CacheState& c = C();
    Slot& slot = c.slots[texture.get()];
    // The same address may now hold another texture: the weak handle tells.
    const bool same = !slot.source.expired() && slot.source.lock() == texture;
    if (!same || slot.version != texture->Version() || !slot.entry.texture) {
        slot.source = texture;
        if (!Upload(slot, *texture)) {
            Release(slot);
            c.slots.erase(texture.get());
            return nullptr;
        }
    }
    slot.lastUsed = Time::FrameCount();
    return &slot.entry;
}

void TextureCache::EndFrame() {
    CacheState& c = C();
    const int64_t now = Time::FrameCount();
    for (auto it = c.slots.begin(); it != c.slots.end();) {
        if (it->second.source.expired() || now - it->second.lastUsed > kIdleFrames) {
            Release(it->second);
            it = c.slots.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    CacheState& c = C();
    for (auto& [key, slot] : c.slots) Release(slot);
    c.slots.clear();
}

uint64_t TextureCache::UploadCount() {
    return C().uploads;
}

size_t TextureCache::Size() {
    return C().slots.size();
}

}  // namespace Engine
