#include "engine/render/TextureCache.h"

#include <pixman.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/render/Display.h"
#include "engine/render/RenderState.h"

namespace Engine {

namespace {

struct Slot {
    TextureCache::Entry entry;
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    int64_t lastUsed = 0;
};

struct ScaledKey {
    uint64_t generation;
    int sx, sy, sw, sh, dw, dh;
    bool flipX, flipY;
    bool operator==(const ScaledKey&) const = default;
};
struct ScaledHash {
    size_t operator()(const ScaledKey& k) const {
        uint64_t h = k.generation * 0x9E3779B97F4A7C15ull;
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, int{k.flipX} * 2 + int{k.flipY}})
            h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h);
    }
};
struct ScaledCopy {
    Draw::Picture picture;
    size_t bytes = 0;
    int64_t lastUsed = 0;
};

}  // namespace

struct TextureCacheState {
    std::unordered_map<const Texture2D*, Slot> slots;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledHash> scaled;
    // Parts asked for that have no copy yet: the last draw they were asked in, and in how many
    // draws running. A draw is what goes between two ends of frames that asked for any part (a
    // frame drawn, or drawn again).
    struct Asked {
        int64_t draw;
        int draws;
    };
    std::unordered_map<ScaledKey, Asked, ScaledHash> asked;
    // Whether the rows or the columns of a part are uniform (Uniform), by its place (no size).
    std::unordered_map<ScaledKey, uint8_t, ScaledHash> uniform;
    int64_t draw = 0;
    bool drawAsked = false;
    bool narrowCopies = true;
    size_t scaledBytes = 0;
    uint64_t uploads = 0;
    uint64_t nextGeneration = 1;

    ~TextureCacheState() {
        for (auto& [key, copy] : scaled) pixman_image_unref(copy.picture.image);
        for (auto& [key, slot] : slots)
            if (slot.entry.picture.image) pixman_image_unref(slot.entry.picture.image);
    }
};

void RenderPartDelete::operator()(TextureCacheState* p) const noexcept {
    delete p;
}

namespace {

TextureCacheState& C() {
    RenderPart<TextureCacheState>& p = Render().textures;
    if (!p) p.reset(new TextureCacheState());
    return *p;
}

void DropScaled(uint64_t generation) {
    TextureCacheState& c = C();
    for (auto it = c.scaled.begin(); it != c.scaled.end();) {
        if (it->first.generation == generation) {
            pixman_image_unref(it->second.picture.image);
            c.scaledBytes -= it->second.bytes;
            it = c.scaled.erase(it);
        } else {
            ++it;
        }
    }
}

void Release(Slot& slot) {
    if (slot.entry.generation != 0) DropScaled(slot.entry.generation);
    if (slot.entry.picture.image) pixman_image_unref(slot.entry.picture.image);
    slot.entry.picture = {};
    slot.entry.generation = 0;
}

// The form a texture that is not readable keeps in place of its pixels.
struct HeldCopy {
    Draw::Picture picture;
    ~HeldCopy() {
        if (picture.image) pixman_image_unref(picture.image);
    }
};

bool Upload(Slot& slot, Texture2D& t) {
    const int w = t.Width(), h = t.Height();
    if (!Display::IsOpen() || w <= 0 || h <= 0) return false;
    if (t.Pixels().empty() && t.DrawCopy()) {
        // Its pixels went into the copy it keeps: take that again.
        const auto& held = *static_cast<const HeldCopy*>(t.DrawCopy().get());
        Release(slot);
        slot.entry.picture = held.picture;
        pixman_image_ref(slot.entry.picture.image);
        slot.entry.generation = held.picture.generation;
        slot.entry.parts.clear();
        slot.version = t.Version();
        return true;
    }
    if (t.Pixels().size() < static_cast<size_t>(w) * h * 4) return false;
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
    // Smooth when no two neighbours differ by more than a few steps in any channel.
    bool smooth = true;
    const int step = Draw::Picture::kSmoothStep;
    auto near = [step](uint32_t a, uint32_t b) {
        for (int sh = 0; sh < 32; sh += 8) {
            const int d = static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF);
            if (d > step || d < -step) return false;
        }
        return true;
    };
    const uint32_t mask = opaque ? 0x00FFFFFFu : 0xFFFFFFFFu;
    for (int y = 0; y < h && smooth; ++y) {
        const uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
        const uint32_t* below = y + 1 < h ? row + stride : nullptr;
        for (int x = 0; x < w && smooth; ++x) {
            if (x + 1 < w && !near(row[x] & mask, row[x + 1] & mask)) smooth = false;
            if (below && !near(row[x] & mask, below[x] & mask)) smooth = false;
        }
    }
    Slot& s = slot;
    s.entry.generation = C().nextGeneration++;
    s.entry.picture = {image, w, h, opaque, s.entry.generation, smooth};
    s.entry.parts.clear();
    s.version = t.Version();
    ++C().uploads;
    if (!t.IsReadable()) {
        auto held = std::make_shared<HeldCopy>();
        held->picture = s.entry.picture;
        pixman_image_ref(image);
        t.KeepDrawCopyOnly(std::move(held));
    }
    return true;
}

}  // namespace

bool TextureCache::Entry::IsOpaque(int x, int y, int w, int h) const {
    if (picture.opaque) return true;
    if (!picture.image || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > picture.width ||
        y + h > picture.height)
        return false;
    for (const Part& p : parts)
        if (p.x == x && p.y == y && p.w == w && p.h == h) return p.opaque;
    const uint32_t* bits = pixman_image_get_data(picture.image);
    const int stride = pixman_image_get_stride(picture.image) / 4;
    bool opaque = true;
    for (int row = y; row < y + h && opaque; ++row) {
        const uint32_t* p = bits + static_cast<ptrdiff_t>(row) * stride + x;
        for (int i = 0; i < w; ++i) {
            if ((p[i] >> 24) != 255) {
                opaque = false;
                break;
            }
        }
    }
    if (parts.size() >= TextureCache::kPartsKept) parts.clear();
    parts.push_back({x, y, w, h, opaque});
    return opaque;
}

const TextureCache::Entry* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return nullptr;
    TextureCacheState& c = C();
    Slot& slot = c.slots[texture.get()];
    // The same address may now hold another texture: the weak handle tells.
    // (Compared by owner, which takes no reference: this runs for every picture every frame.)
    const bool same = !slot.source.expired() && !slot.source.owner_before(texture) &&
                      !texture.owner_before(slot.source);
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

namespace {

enum class Uniform { No, Rows, Columns };

// Runs of equal columns shorter than this are kept as they are.
constexpr int kMinFlatRun = 32;

// Whether every row of the part is one colour, or else every column.
Uniform UniformAlong(const Draw::Picture& p, int sx, int sy, int sw, int sh) {
    const uint32_t* bits = pixman_image_get_data(p.image);
    const int stride = pixman_image_get_stride(p.image) / 4;
    if (sx < 0 || sy < 0 || sx + sw > p.width || sy + sh > p.height) return Uniform::No;
    auto at = [&](int x, int y) { return bits[static_cast<ptrdiff_t>(sy + y) * stride + sx + x]; };
    bool rows = true;
    for (int y = 0; y < sh && rows; ++y) {
        const uint32_t first = at(0, y);
        for (int x = 1; x < sw && rows; ++x) rows = at(x, y) == first;
    }
    if (rows) return Uniform::Rows;
    bool columns = true;
    for (int y = 1; y < sh && columns; ++y)
        columns = std::memcmp(&bits[static_cast<ptrdiff_t>(sy + y) * stride + sx],
                              &bits[static_cast<ptrdiff_t>(sy) * stride + sx],
                              static_cast<size_t>(sw) * 4) == 0;
    return columns ? Uniform::Columns : Uniform::No;
}

// The longest run of columns of the picture that are all the same, as [from, to).
void LongestFlatRun(pixman_image_t* image, int& from, int& to) {
    const int w = pixman_image_get_width(image), h = pixman_image_get_height(image);
    const uint32_t* bits = pixman_image_get_data(image);
    const int stride = pixman_image_get_stride(image) / 4;
    // same[x]: column x is column x - 1.
    std::vector<uint8_t> same(static_cast<size_t>(w), 1);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 1; x < w; ++x) same[x] &= row[x] == row[x - 1];
    }
    from = to = 0;
    for (int x = 0; x < w;) {
        int end = x + 1;
        while (end < w && same[end]) ++end;
        if (end - x > to - from) {
            from = x;
            to = end;
        }
        x = end;
    }
}

// The resized part in its narrowest form: one column when its rows are uniform, one row shown
// at every row when its columns are (resizing keeps either: it blends only equal pixels along
// that axis), else the copy with its longest run of equal columns held once (a bar's edge: all
// but its ends), else the whole copy.
bool MakeScaled(const Draw::Picture& p, int sx, int sy, int sw, int sh, int dw, int dh, bool flipX,
                bool flipY, Uniform u, bool narrow, ScaledCopy& out) {
    const pixman_format_code_t format = pixman_image_get_format(p.image);
    const int w = u == Uniform::Rows ? 1 : dw, h = u == Uniform::Columns ? 1 : dh;
    pixman_image_t* made = pixman_image_create_bits(format, w, h, nullptr, 0);
    if (!made) return false;
    if (!Draw::ResizeInto(p, sx, sy, sw, sh, dw, dh, made, flipX, flipY)) {
        pixman_image_unref(made);
        return false;
    }
    if (u == Uniform::Columns) {
        // Every row reads the one row: a picture of the whole size over it, rows 0 bytes apart.
        pixman_image_t* view =
            pixman_image_create_bits(format, dw, dh, pixman_image_get_data(made), 0);
        if (!view) {
            pixman_image_unref(made);
            return false;
        }
        pixman_image_set_destroy_function(
            view,
            [](pixman_image_t*, void* row) {
                pixman_image_unref(static_cast<pixman_image_t*>(row));
            },
            made);
        made = view;
    }
    out.picture = {made, dw, dh, p.opaque};
    out.bytes = size_t{4} * w * h;
    if (u == Uniform::Rows) {
        out.picture.flatTo = dw;
    } else if (u == Uniform::No && narrow) {
        int from = 0, to = 0;
        LongestFlatRun(made, from, to);
        if (to - from >= kMinFlatRun) {
            const int kept = dw - (to - from) + 1;
            pixman_image_t* packed = pixman_image_create_bits(format, kept, dh, nullptr, 0);
            if (packed) {
                // Columns 0..from (the run's first included), then those after the run.
                pixman_image_composite32(PIXMAN_OP_SRC, made, nullptr, packed, 0, 0, 0, 0, 0, 0,
                                         from + 1, dh);
                pixman_image_composite32(PIXMAN_OP_SRC, made, nullptr, packed, to, 0, 0, 0,
                                         from + 1, 0, dw - to, dh);
                pixman_image_unref(made);
                out.picture.image = packed;
                out.picture.flatFrom = from;
                out.picture.flatTo = to;
                out.bytes = size_t{4} * kept * dh;
            }
        }
    }
    return true;
}

}  // namespace

namespace {

// Whether a part asked for now has been asked for in kSteadyFrames draws running.
bool Admitted(TextureCacheState& c, const ScaledKey& key) {
    auto seen = c.asked.find(key);
    if (seen == c.asked.end())
        seen = c.asked.emplace(key, TextureCacheState::Asked{c.draw, 0}).first;
    TextureCacheState::Asked& a = seen->second;
    if (a.draws == 0 || a.draw != c.draw) {
        a.draws = a.draws > 0 && a.draw == c.draw - 1 ? a.draws + 1 : 1;
        a.draw = c.draw;
    }
    if (a.draws < TextureCache::kSteadyFrames) return false;
    c.asked.erase(seen);
    return true;
}

// UniformAlong, looked at once per part.
Uniform UniformOf(const Draw::Picture& p, uint64_t generation, int sx, int sy, int sw, int sh) {
    TextureCacheState& c = C();
    const ScaledKey at{generation, sx, sy, sw, sh, 0, 0, false, false};
    auto it = c.uniform.find(at);
    if (it != c.uniform.end()) return static_cast<Uniform>(it->second);
    if (c.uniform.size() >= 4096) c.uniform.clear();
    const Uniform u = UniformAlong(p, sx, sy, sw, sh);
    c.uniform.emplace(at, static_cast<uint8_t>(u));
    return u;
}

}  // namespace

const Draw::Picture* TextureCache::Scaled(const Draw::Picture& p, uint64_t generation, int sx,
                                          int sy, int sw, int sh, int dw, int dh, bool flipX,
                                          bool flipY) {
    if (generation == 0 || !p.image || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 ||
        int64_t{dw} * dh > kScaledPixelLimit)
        return nullptr;
    TextureCacheState& c = C();
    const int64_t now = Time::FrameCount();
    c.drawAsked = true;
    const ScaledKey key{generation, sx, sy, sw, sh, dw, dh, flipX, flipY};
    auto it = c.scaled.find(key);
    if (it != c.scaled.end()) {
        it->second.lastUsed = now;
        return &it->second.picture;
    }
    // A part whose rows or columns are uniform is resized at once: its copy is one column or
    // row, cheap to make and to keep. Any other copy is made only for a part asked for in
    // kSteadyFrames draws running (of those that ask for any): one that changes size (a pulse,
    // a zoom) would fill the cache with copies drawn a few times. Until then it is drawn
    // stretched.
    const Uniform u = c.narrowCopies ? UniformOf(p, generation, sx, sy, sw, sh) : Uniform::No;
    if (u == Uniform::No && !Admitted(c, key)) return nullptr;
    ScaledCopy made;
    if (!MakeScaled(p, sx, sy, sw, sh, dw, dh, flipX, flipY, u, c.narrowCopies, made))
        return nullptr;
    while (c.scaledBytes + made.bytes > kScaledBudget) {
        // Make room by forgetting the least recently used, never one drawn this frame.
        auto oldest = c.scaled.end();
        for (auto s = c.scaled.begin(); s != c.scaled.end(); ++s)
            if (oldest == c.scaled.end() || s->second.lastUsed < oldest->second.lastUsed)
                oldest = s;
        if (oldest == c.scaled.end() || oldest->second.lastUsed >= now) {
            pixman_image_unref(made.picture.image);
            return nullptr;
        }
        pixman_image_unref(oldest->second.picture.image);
        c.scaledBytes -= oldest->second.bytes;
        c.scaled.erase(oldest);
    }
    made.lastUsed = now;
    c.scaledBytes += made.bytes;
    ScaledCopy& copy = c.scaled[key];
    copy = made;
    return &copy.picture;
}

void TextureCache::SetNarrowCopies(bool on) {
    C().narrowCopies = on;
}

size_t TextureCache::ScaledBytes() {
    return C().scaledBytes;
}

void TextureCache::EndFrame() {
    TextureCacheState& c = C();
    const int64_t now = Time::FrameCount();
    for (auto it = c.scaled.begin(); it != c.scaled.end();) {
        if (now - it->second.lastUsed > kScaledIdleFrames) {
            pixman_image_unref(it->second.picture.image);
            c.scaledBytes -= it->second.bytes;
            it = c.scaled.erase(it);
        } else {
            ++it;
        }
    }
    if (c.drawAsked) {
        // Parts not asked for in the draw that ends start again.
        std::erase_if(c.asked, [&](const auto& a) { return a.second.draw != c.draw; });
        ++c.draw;
        c.drawAsked = false;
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
    TextureCacheState& c = C();
    for (auto& [key, slot] : c.slots) Release(slot);
    c.slots.clear();
    for (auto& [key, copy] : c.scaled) pixman_image_unref(copy.picture.image);
    c.scaled.clear();
    c.asked.clear();
    c.uniform.clear();
    c.scaledBytes = 0;
}

uint64_t TextureCache::UploadCount() {
    return C().uploads;
}

size_t TextureCache::Size() {
    return C().slots.size();
}

}  // namespace Engine
