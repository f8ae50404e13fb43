#include "engine/render/TextureCache.h"

#include <pixman.h>

#include <unordered_map>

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
    uint64_t uploads = 0;
    uint64_t nextGeneration = 1;
};

CacheState& C() {
    static CacheState& c = *new CacheState();
    return c;
}

void Release(Slot& slot) {
    if (slot.entry.picture.image) pixman_image_unref(slot.entry.picture.image);
    slot.entry.picture = {};
    slot.entry.generation = 0;
}

bool Upload(Slot& slot, const Texture2D& t) {
    const int w = t.Width(), h = t.Height();
    if (!Display::IsOpen() || w <= 0 || h <= 0 ||
        t.Pixels().size() < static_cast<size_t>(w) * h * 4)
        return false;
    const uint8_t* p = t.Pixels().data();
    bool opaque = true;
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n && opaque; ++i)
        opaque = p[i * 4 + 3] == 255;
    Release(slot);
    pixman_image_t* image = pixman_image_create_bits_no_clear(
        opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    if (!image) {
        Debug::LogError("Renderer: no memory for the texture \"" + t.Name() + "\" (" +
                        std::to_string(w) + "x" + std::to_string(h) + ").");
        return false;
    }
    // RGBA bytes to premultiplied 0xAARRGGBB words.
    uint32_t* bits = pixman_image_get_data(image);
    const int stride = pixman_image_get_stride(image) / 4;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
        const uint8_t* s = p + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, s += 4) {
            const uint32_t a = s[3];
            if (a == 255) {
                row[x] = 0xFF000000u | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
            } else {
                auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
                row[x] = (a << 24) | (mul(s[0]) << 16) | (mul(s[1]) << 8) | mul(s[2]);
            }
        }
    }
    Slot& s = slot;
    s.entry.picture = {image, w, h, opaque};
    s.entry.generation = C().nextGeneration++;
    s.entry.clearCounts.clear();
    if (!opaque && static_cast<size_t>(w) * h <= TextureCache::kPartTableLimit) {
        auto& table = s.entry.clearCounts;
        table.assign(static_cast<size_t>(w + 1) * (h + 1), 0);
        for (int y = 0; y < h; ++y) {
            uint32_t row = 0;
            for (int x = 0; x < w; ++x) {
                row += p[(static_cast<size_t>(y) * w + x) * 4 + 3] != 255;
                table[static_cast<size_t>(y + 1) * (w + 1) + x + 1] =
                    table[static_cast<size_t>(y) * (w + 1) + x + 1] + row;
            }
        }
    }
    s.version = t.Version();
    ++C().uploads;
    return true;
}

}  // namespace

bool TextureCache::Entry::IsOpaque(int x, int y, int w, int h) const {
    if (picture.opaque) return true;
    const int width = picture.width, height = picture.height;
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
    if (!same || slot.version != texture->Version() || !slot.entry.picture.image) {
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
