#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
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

struct ResizedKey {
    uint64_t generation;
    int x, y, w, h, width, height;
    bool linear;
    bool operator==(const ResizedKey&) const = default;
};
struct ResizedHash {
    size_t operator()(const ResizedKey& k) const {
        uint64_t h = k.generation * 0x9E3779B97F4A7C15ull;
        for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.linear)})
            h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h);
    }
};
struct Resized {
    SDL_Texture* texture = nullptr;
    int64_t lastUsed = 0;
};

struct CacheState {
    std::unordered_map<const Texture2D*, Slot> slots;
    std::unordered_map<ResizedKey, Resized, ResizedHash> resized;
    std::vector<uint32_t> scratch;
    uint64_t uploads = 0;
    uint64_t nextGeneration = 1;
};

CacheState& C() {
    static CacheState& c = *new CacheState();
    return c;
}

void DropResized(uint64_t generation) {
    auto& map = C().resized;
    for (auto it = map.begin(); it != map.end();) {
        if (it->first.generation == generation) {
            SDL_DestroyTexture(it->second.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void Release(Slot& slot) {
    if (slot.entry.generation != 0) DropResized(slot.entry.generation);
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    slot.entry.texture = nullptr;
    slot.entry.generation = 0;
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
    if (slot.entry.generation != 0) DropResized(slot.entry.generation);
    slot.entry.generation = c.nextGeneration++;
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

SDL_Texture* TextureCache::Resized(const Entry& entry, int srcX, int srcY, int srcW, int srcH,
                                   int width, int height, bool linear) {
    SDL_Renderer* r = Display::Renderer();
    if (!r || !entry.texture || width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * height > kResizedPixelLimit)
        return nullptr;
    CacheState& c = C();
    const ResizedKey key{entry.generation, srcX, srcY, srcW, srcH, width, height, linear};
    auto it = c.resized.find(key);
    if (it != c.resized.end()) {
        it->second.lastUsed = Time::FrameCount();
        return it->second.texture;
    }
    if (c.resized.size() >= kResizedLimit) {
        // Full: forget the least recently used half.
        std::vector<std::pair<int64_t, ResizedKey>> order;
        order.reserve(c.resized.size());
        for (const auto& [k, v] : c.resized) order.emplace_back(v.lastUsed, k);
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < order.size() / 2; ++i) {
            auto gone = c.resized.find(order[i].second);
            SDL_DestroyTexture(gone->second.texture);
            c.resized.erase(gone);
        }
    }
    SDL_Texture* made =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    // Draw the part into the new picture, keeping the renderer's target, viewport and clip.
    SDL_Texture* target = SDL_GetRenderTarget(r);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(r, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode blend;
    Uint8 cr, cg, cb, ca;
    SDL_ScaleMode scale;
    SDL_GetTextureBlendMode(entry.texture, &blend);
    SDL_GetTextureColorMod(entry.texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(entry.texture, &ca);
    SDL_GetTextureScaleMode(entry.texture, &scale);
    SDL_SetRenderTarget(r, made);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    SDL_SetTextureScaleMode(entry.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect src{srcX, srcY, srcW, srcH};
    const SDL_Rect dst{0, 0, width, height};
    SDL_RenderCopy(r, entry.texture, &src, &dst);
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetViewport(r, &viewport);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(entry.texture, blend);
    SDL_SetTextureColorMod(entry.texture, cr, cg, cb);
    SDL_SetTextureAlphaMod(entry.texture, ca);
    SDL_SetTextureScaleMode(entry.texture, scale);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    c.resized[key] = {made, Time::FrameCount()};
    return made;
}

size_t TextureCache::ResizedCount() {
    return C().resized.size();
}

void TextureCache::EndFrame() {
    CacheState& c = C();
    const int64_t now = Time::FrameCount();
    for (auto it = c.resized.begin(); it != c.resized.end();) {
        if (now - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = c.resized.erase(it);
        } else {
            ++it;
        }
    }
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
