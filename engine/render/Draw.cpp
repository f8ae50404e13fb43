/*
 * Draws solid colours, pictures and sprites into a pixman image. Input is reduced to a quad in
 * frame pixels, a span of texels and an 8-bit tint, which Compose draws; StyledQuad first cuts
 * filled and sliced sprites into parts. Compose snaps upright quads to whole pixels and picks a
 * fill, an integer enlargement, a cached copy or a live stretch, while other shapes go through a
 * matrix and an a8 coverage mask. Target merges redraw area and clip, hands the result to pixman
 * and gives the same limits to the loops that write pixels themselves, so both must be set before
 * drawing.
 */
#include "engine/render/Draw.h"

#include <emmintrin.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Asset.h"
#include "engine/render/TextureCache.h"

namespace Engine::Draw {

namespace {

// Tolerance in pixels within which Quad::Upright takes two corner coordinates as equal.
constexpr float kEps = 0.01f;
// Tinted pictures go through a scratch strip of at most this many rows at a time.
constexpr int kStripRows = 64;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

// The product is formed in int, so it cannot overflow, and adding 127 rounds to nearest: 200 * 128
// = 25600, plus 127 is 25727, over 255 gives 100. Multiplying by 255 returns the other factor
// unchanged.
uint8_t Mul(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// A premultiplied pixman colour from 8-bit channels.
pixman_color_t PixmanColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Times 257 repeats the byte in both halves of the 16 bits, so 255 becomes exactly 65535 and
    // 128 becomes 0x8080.
    auto wide = [](uint8_t v) { return static_cast<uint16_t>(v * 257); };
    return {wide(Mul(r, a)), wide(Mul(g, a)), wide(Mul(b, a)), wide(a)};
}

struct Tint {
    uint8_t r, g, b, a;
    // Looks at the colour only, not the alpha: a white tint can still fade a picture, which
    // ComposeBox handles with a plain alpha mask instead of a scratch strip.
    bool White() const { return r == 255 && g == 255 && b == 255; }
};

Tint ToTint(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A solid image, released at the end of the scope.
struct Solid {
    pixman_image_t* image;
    explicit Solid(pixman_color_t c) : image(pixman_image_create_solid_fill(&c)) {}
    ~Solid() {
        if (image) pixman_image_unref(image);
    }
    // A copy would drop the same reference a second time at the end of its scope.
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;
};

// A reusable buffer for scratch pictures.
std::vector<uint32_t>& ScratchBuffer() {
    // Allocated once and not destroyed, so it stays valid during static destruction. All Scratch
    // objects share it, so only one of them may be alive at a time: a second would clear or move
    // the first one's pixels.
    static std::vector<uint32_t>& b = *new std::vector<uint32_t>();
    return b;
}

// A premultiplied scratch picture of the given size, cleared; released at the end of the scope.
struct Scratch {
    pixman_image_t* image = nullptr;
    Scratch(pixman_format_code_t format, int w, int h) {
        const int bpp = PIXMAN_FORMAT_BPP(format);
        // Row bytes are rounded up to whole 32-bit words, as pixman requires. An a8 row of 5
        // pixels is 5 bytes, (5 + 3) / 4 = 2 words; 5 pixels of 32 bits are 20 bytes and stay 5
        // words.
        const int stride = ((w * bpp / 8) + 3) / 4;  // in words
        std::vector<uint32_t>& b = ScratchBuffer();
        const size_t words = static_cast<size_t>(stride) * h;
        if (b.size() < words) b.resize(words);
        // The buffer still holds the previous picture, and pixman does not clear memory it is
        // handed. Just the words in use are reset, however large the buffer has grown.
        std::fill(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(words), 0u);
        // The image borrows the vector's memory, so the vector must not be resized while the image
        // lives.
        image = pixman_image_create_bits(format, w, h, b.data(), stride * 4);
    }
    ~Scratch() {
        // The image goes before the buffer may be freed below, since it points into it.
        if (image) pixman_image_unref(image);
        // A large one (a big rotated picture) is not kept.
        if (ScratchBuffer().size() > (1u << 20)) {
            // clear() alone would keep the capacity, hence shrink_to_fit. The limit is 2^20 words,
            // 4 MiB; strips of 64 rows pass it when they are wider than 16384 pixels.
            ScratchBuffer().clear();
            ScratchBuffer().shrink_to_fit();
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

pixman_fixed_t Fixed(double v) {
    // 16.16 fixed point, rounded to nearest: 1.5 becomes 98304.
    return static_cast<pixman_fixed_t>(std::llround(v * 65536.0));
}

// Scale entries are kept even, so that a pixel centre (n + 1/2) maps exactly and a pixel draws
// the same whatever part of the screen is being redrawn.
pixman_fixed_t EvenFixed(double v) {
    // Rounding at half the precision and doubling makes the result even. One third gives 10923 * 2
    // = 21846, where plain rounding gives 21845; half of it, the step from a pixel's edge to its
    // centre, is then the whole number 10923.
    return static_cast<pixman_fixed_t>(std::llround(v * 32768.0) * 2);
}

// The part sx..sx+sw, sy..sy+sh of a picture as a picture of its own (no copy), its edges
// repeated outwards so that filtering never reaches past them.
pixman_image_t* SubPicture(const Picture& p, int sx, int sy, int sw, int sh) {
    // The result points into p's pixels, so p.image must outlive it. The offset counts 4 bytes per
    // pixel, so the picture must be 32-bit, and the part must already lie inside it, since nothing
    // is clamped here.
    uint32_t* bits = pixman_image_get_data(p.image);
    const int stride = pixman_image_get_stride(p.image);
    pixman_image_t* sub = pixman_image_create_bits(
        pixman_image_get_format(p.image), sw, sh,
        reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(bits) +
                                    static_cast<ptrdiff_t>(sy) * stride + sx * 4),
        stride);
    if (sub) pixman_image_set_repeat(sub, PIXMAN_REPEAT_PAD);
    return sub;
}

// Holds one reference to an image that may be null, so the early returns of the drawing functions
// need no cleanup of their own.
struct Unref {
    pixman_image_t* image;
    ~Unref() {
        if (image) pixman_image_unref(image);
    }
};

// Maps frame pixels of the box (x0, y0 its corner, dw x dh) onto a sw x sh part, mirrored as
// asked, filtered when resized.
void SetStretch(pixman_image_t* sub, bool smooth, int sw, int sh, int x0, int y0, int dw, int dh,
                bool flipX, bool flipY) {
    // Source pixels per frame pixel, as pixman transforms lead from the destination back to the
    // source: 50 texels over 100 pixels give 0.5.
    const double kx = static_cast<double>(sw) / dw, ky = static_cast<double>(sh) / dh;
    const pixman_fixed_t mx = EvenFixed(kx), my = EvenFixed(ky);
    pixman_transform_t tr;
    pixman_transform_init_identity(&tr);
    // Along x the source position is mx * (X - x0), or sw - mx * (X - x0) when mirrored. With sw
    // 4, dw 8 and x0 10, the centre of frame pixel 10 is 10.5 and reads 0.25, or 3.75 mirrored.
    // The offset is an integer product of the rounded scale, so it adds no rounding of its own.
    tr.matrix[0][0] = flipX ? -mx : mx;
    tr.matrix[0][2] = flipX ? pixman_int_to_fixed(sw) + mx * x0 : -mx * x0;
    tr.matrix[1][1] = flipY ? -my : my;
    tr.matrix[1][2] = flipY ? pixman_int_to_fixed(sh) + my * y0 : -my * y0;
    pixman_image_set_transform(sub, &tr);
    // Nearest sampling serves equal sizes, mirrored or not, and smooth pictures that shrink on
    // neither axis. A smooth picture that shrinks on one axis is still filtered.
    const bool filtered = (sw != dw || sh != dh) && !(smooth && dw >= sw && dh >= sh);
    pixman_image_set_filter(sub, filtered ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr,
                            0);
}

// a * b / 255, rounded, in every 16-bit lane (as pixman rounds).
inline __m128i MulDiv255(__m128i a, __m128i b) {
    // Lanes must hold 0 to 255: 255 * 255 + 128 = 65153 still fits 16 unsigned bits. Multiplying
    // by 257 and keeping the high half then divides by 255: 200 * 128 + 128 = 25728, times 257 is
    // 6612096, whose high half is 100.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
}

// Two unpacked pixels (b, g, r, a lanes) times the tint, composed over two unpacked ones.
inline __m128i TintPair(__m128i s, __m128i d, __m128i tint) {
    const __m128i f = MulDiv255(s, tint);
    // The alpha of each pixel in all its lanes.
    const __m128i fa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, 0xFF), 0xFF);
    // The share of the target that shows through, taken from the alpha after tinting so that the
    // tint's own alpha counts too.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), fa);
    // The source is premultiplied, so it is added as it stands and only the target is scaled. A
    // sum above 255 is held there when the callers pack the lanes back to bytes.
    return _mm_adds_epu16(f, MulDiv255(d, keep));
}

// A premultiplied picture (its pixel (srcX, srcY) at the box's corner) times a colour, over the
// target: what pixman gives through a colour mask and a scratch copy, in one pass.
void TintOver(Target& t, const Picture& src, int srcX, int srcY, const Box& box, Tint tint) {
    // Kept between calls for its capacity; ClipBoxes empties it before filling it.
    static std::vector<Box>& boxes = *new std::vector<Box>();
    // The loops below write to memory directly, where pixman's clip region has no effect, so the
    // clip has to be applied as a list of rectangles.
    t.ClipBoxes(box, boxes);
    // Lanes b, g, r, a of two pixels; an opaque picture's alpha lane is taken as 255.
    const __m128i m =
        _mm_set_epi16(tint.a, Mul(tint.r, tint.a), Mul(tint.g, tint.a), Mul(tint.b, tint.a), tint.a,
                      Mul(tint.r, tint.a), Mul(tint.g, tint.a), Mul(tint.b, tint.a));
    const bool opaque = src.opaque;
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const uint32_t* sbits = pixman_image_get_data(src.image);
    // pixman gives strides in bytes, the pointer arithmetic here needs pixels; Target::Stride is
    // already in pixels.
    const int sstride = pixman_image_get_stride(src.image) / 4;
    uint32_t* dbits = t.Pixels();
    const int dstride = t.Stride();
    for (const Box& b : boxes) {
        for (int y = b.y0; y < b.y1; ++y) {
            // The source moves along with the clipped box: with srcX 5, box.x0 100 and b.x0 110,
            // reading starts at column 15. The picture must cover the whole box from (srcX, srcY),
            // as no bounds are checked.
            const uint32_t* s =
                sbits + static_cast<ptrdiff_t>(srcY + y - box.y0) * sstride + srcX + b.x0 - box.x0;
            uint32_t* d = dbits + static_cast<ptrdiff_t>(y) * dstride + b.x0;
            int n = b.x1 - b.x0;
            for (; n >= 4; n -= 4, s += 4, d += 4) {
                __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
                // Four source pixels that are zero in every byte would leave the target as it is,
                // so they are passed over before the target is even read. The loop header still
                // advances both pointers.
                if (!opaque && _mm_movemask_epi8(_mm_cmpeq_epi32(sp, zero)) == 0xFFFF) continue;
                // The alpha byte of a picture marked opaque is not relied on; it is set before the
                // multiply, because the blend takes its weight from it.
                if (opaque) sp = _mm_or_si128(sp, alphaBits);
                const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
                const __m128i lo =
                    TintPair(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), m);
                const __m128i hi =
                    TintPair(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), m);
                // The target's alpha is set to 255 on every write, so the frame stays opaque
                // whatever was blended into it.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                                 _mm_or_si128(_mm_packus_epi16(lo, hi), alphaBits));
            }
            // The last one to three pixels use the same TintPair arithmetic, so no seam shows
            // where the blocks of four end.
            for (; n > 0; --n, ++s, ++d) {
                __m128i sp = _mm_cvtsi32_si128(static_cast<int>(opaque ? (*s | 0xFF000000u) : *s));
                const __m128i dp = _mm_cvtsi32_si128(static_cast<int>(*d));
                const __m128i one =
                    TintPair(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), m);
                *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(one, zero))) |
                     0xFF000000u;
            }
        }
    }
}

// Rows of one colour each (column `at` of the picture gives them, its row 0 at the box's top),
// times a colour, over the box of the target: a fill per row where the row comes out opaque,
// else one blend of a constant colour. The same arithmetic as TintOver, so it gives the pixels
// a picture of those rows whole would.
void FlatRowsOver(Target& t, const Picture& column, int at, const Box& box, Tint tint) {
    static std::vector<Box>& boxes = *new std::vector<Box>();
    t.ClipBoxes(box, boxes);
    const __m128i m =
        _mm_set_epi16(tint.a, Mul(tint.r, tint.a), Mul(tint.g, tint.a), Mul(tint.b, tint.a), tint.a,
                      Mul(tint.r, tint.a), Mul(tint.g, tint.a), Mul(tint.b, tint.a));
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const uint32_t* cbits = pixman_image_get_data(column.image);
    const int cstride = pixman_image_get_stride(column.image) / 4;
    const int rows = pixman_image_get_height(column.image);
    uint32_t* dbits = t.Pixels();
    const int dstride = t.Stride();
    for (const Box& b : boxes) {
        for (int y = b.y0; y < b.y1; ++y) {
            // A box taller than the picture repeats the last row rather than reading past the end.
            const int row = std::min(y - box.y0, rows - 1);
            uint32_t s = cbits[static_cast<ptrdiff_t>(row) * cstride + at];
            if (column.opaque) s |= 0xFF000000u;
            // A row that is wholly transparent changes nothing.
            if (s == 0) continue;
            // The row's colour times the tint, in both halves of the lanes.
            const __m128i f =
                MulDiv255(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero), m);
            const __m128i fa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, 0xFF), 0xFF);
            const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), fa);
            uint32_t* d = dbits + static_cast<ptrdiff_t>(y) * dstride + b.x0;
            int n = b.x1 - b.x0;
            const uint32_t packed =
                static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(f, zero))) | 0xFF000000u;
            // Lane 3 is the row's alpha after the tint. It reaches 255 only when both alphas are
            // 255, since 255 times 254 gives 254. The weight in keep is then zero and blending
            // would return the row's own colour, so a plain fill gives identical pixels.
            if (_mm_extract_epi16(f, 3) == 255) {
                std::fill_n(d, n, packed);
                continue;
            }
            // f and keep stay constant along the row, so just the target is loaded and scaled for
            // each group of four pixels.
            for (; n >= 4; n -= 4, d += 4) {
                const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
                const __m128i lo = _mm_adds_epu16(f, MulDiv255(_mm_unpacklo_epi8(dp, zero), keep));
                const __m128i hi = _mm_adds_epu16(f, MulDiv255(_mm_unpackhi_epi8(dp, zero), keep));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                                 _mm_or_si128(_mm_packus_epi16(lo, hi), alphaBits));
            }
            for (; n > 0; --n, ++d) {
                const __m128i dp = _mm_cvtsi32_si128(static_cast<int>(*d));
                const __m128i one = _mm_adds_epu16(f, MulDiv255(_mm_unpacklo_epi8(dp, zero), keep));
                *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(one, zero))) |
                     0xFF000000u;
            }
        }
    }
}

// An opaque picture enlarged a whole number of times where it may go unfiltered (a background
// painted at half the screen's size): every pixel copied kx by ky times, rows copied whole.
void Enlarge(Target& t, const Picture& src, int sx0, int sy0, int kx, int ky, const Box& box) {
    // The box must be exactly kx times ky the size of the source part. Compose checks this with
    // its remainders before calling, and the index arithmetic below depends on it.
    static std::vector<Box>& boxes = *new std::vector<Box>();
    t.ClipBoxes(box, boxes);
    const uint32_t* sbits = pixman_image_get_data(src.image);
    const int sstride = pixman_image_get_stride(src.image) / 4;
    uint32_t* dbits = t.Pixels();
    const int dstride = t.Stride();
    for (const Box& b : boxes) {
        const size_t rowBytes = static_cast<size_t>(b.x1 - b.x0) * 4;
        for (int y = b.y0; y < b.y1; ++y) {
            uint32_t* d = dbits + static_cast<ptrdiff_t>(y) * dstride + b.x0;
            // A row that shows the same source row as the one above is copied from it. With ky 2
            // and box.y0 10, row 11 copies row 10, and row 12 is expanded afresh. The test y >
            // b.y0 matters because the row above a clip rectangle was not written in this pass and
            // may hold something else.
            if (y > b.y0 && (y - box.y0) / ky == (y - 1 - box.y0) / ky) {
                std::memcpy(d, d - dstride, rowBytes);
                continue;
            }
            const uint32_t* s = sbits + static_cast<ptrdiff_t>(sy0 + (y - box.y0) / ky) * sstride;
            int x = b.x0;
            // A clip rectangle may begin in the middle of an enlarged pixel. With kx 3, seven
            // pixels into the box, two source pixels are finished and phase 1 says one copy of the
            // third is already past.
            int sx = sx0 + (x - box.x0) / kx, phase = (x - box.x0) % kx;
            if (kx == 2) {
                // Four pixels to eight at a time.
                if (phase == 1 && x < b.x1) {
                    *d++ = s[sx++] | 0xFF000000u;
                    // The odd second half of a pixel is written on its own, so that the block loop
                    // starts on a whole source pixel.
                    ++x;
                    phase = 0;
                }
                const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
                // Eight pixels left in the box mean four source pixels left in the part, so the
                // 16-byte load stays within the row.
                for (; x + 8 <= b.x1; x += 8, d += 8, sx += 4) {
                    const __m128i v = _mm_or_si128(
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + sx)), alpha);
                    // Interleaving v with itself doubles its pixels: p0 p0 p1 p1 from the low
                    // half, p2 p2 p3 p3 from the high half.
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi32(v, v));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), _mm_unpackhi_epi32(v, v));
                }
            }
            // Takes what the block loop left over, and the whole row for factors other than 2.
            for (; x < b.x1; ++x, ++d) {
                *d = s[sx] | 0xFF000000u;
                if (++phase == kx) {
                    phase = 0;
                    ++sx;
                }
            }
        }
    }
}

// Composes src (already transformed to take frame coordinates) over the box of the target, tinted:
// alpha by a solid mask, a colour through scratch strips (the source times the colour, then
// composed over), optionally limited by a coverage mask (a8, box-sized, origin at the box).
void ComposeBox(Target& t, pixman_image_t* src, int srcX, int srcY, const Box& box, Tint tint,
                pixman_image_t* coverage) {
    if (tint.a == 0) return;
    // These are the bounds of the clip, used to keep the work small. The exact shape of the clip
    // comes from the region Target::Apply set on the image.
    const Box visible = box.Intersect(t.ClipExtents());
    if (visible.Empty()) return;
    if (tint.White()) {
        if (tint.a == 255 || coverage) {
            if (coverage && tint.a != 255) {
                // pixman takes a single mask, so the alpha is first multiplied into the coverage:
                // 200 under alpha 128 becomes 100. This changes the caller's mask in place, so a
                // coverage picture serves one draw.
                Solid alpha(PixmanColor(255, 255, 255, tint.a));
                pixman_image_composite32(PIXMAN_OP_IN, alpha.image, nullptr, coverage, 0, 0, 0, 0,
                                         0, 0, box.x1 - box.x0, box.y1 - box.y0);
            }
            // Source and mask are both shifted by the part of the box the clip cuts off. A
            // transformed source gets the box's own corner as srcX, srcY, so its coordinates here
            // are plain frame coordinates.
            pixman_image_composite32(PIXMAN_OP_OVER, src, coverage, t.Image(),
                                     srcX + visible.x0 - box.x0, srcY + visible.y0 - box.y0,
                                     visible.x0 - box.x0, visible.y0 - box.y0, visible.x0,
                                     visible.y0, visible.x1 - visible.x0, visible.y1 - visible.y0);
            return;
        }
        Solid alpha(PixmanColor(255, 255, 255, tint.a));
        pixman_image_composite32(PIXMAN_OP_OVER, src, alpha.image, t.Image(),
                                 srcX + visible.x0 - box.x0, srcY + visible.y0 - box.y0, 0, 0,
                                 visible.x0, visible.y0, visible.x1 - visible.x0,
                                 visible.y1 - visible.y0);
        return;
    }
    Solid mask(PixmanColor(tint.r, tint.g, tint.b, tint.a));
    // Without this pixman would use only the mask's alpha, and the tint would fade the picture
    // without colouring it.
    pixman_image_set_component_alpha(mask.image, 1);
    const int w = visible.x1 - visible.x0;
    // The colour takes the mask slot in the first step, so the coverage needs a second one, with a
    // strip in between. A visible height of 150 goes as 64, 64 and 22 rows, which keeps the shared
    // buffer small.
    for (int y = visible.y0; y < visible.y1; y += kStripRows) {
        const int rows = std::min(kStripRows, visible.y1 - y);
        Scratch strip(PIXMAN_a8r8g8b8, w, rows);
        if (!strip.image) return;
        // SRC replaces the strip's pixels with source times tint; nothing of the frame is involved
        // yet.
        pixman_image_composite32(PIXMAN_OP_SRC, src, mask.image, strip.image,
                                 srcX + visible.x0 - box.x0, srcY + y - box.y0, 0, 0, 0, 0, w,
                                 rows);
        pixman_image_composite32(PIXMAN_OP_OVER, strip.image, coverage, t.Image(), 0, 0,
                                 visible.x0 - box.x0, y - box.y0, visible.x0, y, w, rows);
    }
}

// A picture's pixels as they are (its pixel (fx, fy) at the box's corner), tinted, over the box.
void CopyOver(Target& t, const Picture& from, int fx, int fy, const Box& box, Tint tint) {
    // No scaling happens on either path, so the part of `from` starting at (fx, fy) must be at
    // least as large as the box. White tints, faded or not, are left to pixman, other colours to
    // the one-pass loop.
    if (!tint.White()) {
        TintOver(t, from, fx, fy, box, tint);
        return;
    }
    Unref sub{SubPicture(from, fx, fy, box.x1 - box.x0, box.y1 - box.y0)};
    if (sub.image) ComposeBox(t, sub.image, 0, 0, box, tint, nullptr);
}

// Texel coordinates, origin top left.
struct TexSpan {
    // The ends may come in either order: u1 below u0, or v1 below v0, draws the picture mirrored
    // on that axis.
    float u0, v0, u1, v1;  // u0,v0 at the quad's top-left corner; u1,v1 at its bottom right
};

pixman_triangle_t Triangle(Point a, Point b, Point c) {
    return {{pixman_double_to_fixed(a.x), pixman_double_to_fixed(a.y)},
            {pixman_double_to_fixed(b.x), pixman_double_to_fixed(b.y)},
            {pixman_double_to_fixed(c.x), pixman_double_to_fixed(c.y)}};
}

// The coverage of triangles over a box, as an a8 picture with its origin at the box.
pixman_image_t* Coverage(const Box& box, const std::vector<pixman_triangle_t>& tris) {
    // With null bits pixman allocates the mask itself and clears it, so it starts with no
    // coverage.
    pixman_image_t* mask =
        pixman_image_create_bits(PIXMAN_a8, box.x1 - box.x0, box.y1 - box.y0, nullptr, 0);
    // The negative offsets bring the box's corner to pixel (0, 0) of the mask, which is where
    // ComposeBox expects it. Coverage of neighbouring triangles is added up.
    if (mask)
        pixman_add_triangles(mask, -box.x0, -box.y0, static_cast<int>(tris.size()), tris.data());
    return mask;
}

Box TrianglesBounds(const std::vector<Point>& pts) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Rounded outwards so that partly covered edge pixels are inside the box: 2.3 to 7.1 gives 2
    // to 8.
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
}

// Draws a picture's part (or a solid colour when picture is null) over a quad, limited to the
// fan of `outline` (quad-local u, v points; empty: the whole quad).
void Compose(Target& t, const Picture* pic, TexSpan s, const Quad& q, Tint tint,
             const std::vector<Point>& outline = {}) {
    if (tint.a == 0 || !t.Image()) return;
    if (pic && (!pic->image || pic->width <= 0 || pic->height <= 0)) return;
    // An upright quad without an outline snaps to whole pixels and has no antialiased edges, so
    // neighbours that share an edge coordinate meet on the same pixel.
    if (outline.empty() && q.Upright()) {
        // The lesser and greater corner are taken because a mirrored quad has its left side to the
        // right; the mirroring is worked out separately below.
        const Box box{RoundToInt(std::min(q.bl.x, q.br.x)), RoundToInt(std::min(q.tl.y, q.bl.y)),
                      RoundToInt(std::max(q.bl.x, q.br.x)), RoundToInt(std::max(q.tl.y, q.bl.y))};
        // Comes before the picture is touched, so nothing is resized for a quad outside the redraw
        // area.
        if (box.Empty() || !t.Touches(box)) return;
        if (!pic) {
            const pixman_color_t c = PixmanColor(tint.r, tint.g, tint.b, tint.a);
            const pixman_box32_t b{box.x0, box.y0, box.x1, box.y1};
            // An opaque colour overwrites the pixels, sparing the blend. pixman applies the
            // image's clip to this fill as well.
            pixman_image_fill_boxes(tint.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, t.Image(), &c,
                                    1, &b);
            return;
        }
        // Mirroring can come from the quad or from the order of the texels, and two mirrorings
        // cancel out: a span of 30 to 10 on a quad already turned left to right is swapped to 10
        // to 30 and drawn unmirrored.
        bool flipX = q.br.x < q.bl.x, flipY = q.bl.y < q.tl.y;
        if (s.u1 < s.u0) {
            std::swap(s.u0, s.u1);
            flipX = !flipX;
        }
        if (s.v1 < s.v0) {
            std::swap(s.v0, s.v1);
            flipY = !flipY;
        }
        // The part is rounded to whole texels and kept inside the picture, which SubPicture relies
        // on.
        const int sx0 = std::clamp(RoundToInt(s.u0), 0, pic->width);
        const int sy0 = std::clamp(RoundToInt(s.v0), 0, pic->height);
        const int sx1 = std::clamp(RoundToInt(s.u1), 0, pic->width);
        const int sy1 = std::clamp(RoundToInt(s.v1), 0, pic->height);
        const int sw = sx1 - sx0, sh = sy1 - sy0;
        const int dw = box.x1 - box.x0, dh = box.y1 - box.y0;
        if (sw <= 0 || sh <= 0) return;
        // A plain enlargement by a whole factor from 1 to 4 on each axis, larger on at least one.
        // 960 x 540 onto 1920 x 1080 gives factors 2 and 2; onto 2000 x 1080 it does not qualify,
        // as 2000 % 960 leaves 80.
        if (pic->opaque && pic->smooth && tint.White() && tint.a == 255 && !flipX && !flipY &&
            dw % sw == 0 && dh % sh == 0 && dw / sw <= 4 && dh / sh <= 4 && (dw > sw || dh > sh)) {
            Enlarge(t, *pic, sx0, sy0, dw / sw, dh / sh, box);
            return;
        }
        const Picture* from = pic;
        int fx = sx0, fy = sy0;
        if (sw != dw || sh != dh || flipX || flipY) {
            // Resized once and copied from then on, when it fits the cache; not a smooth
            // picture enlarged, which draws unfiltered about as fast as its copy would.
            const bool unfiltered = pic->smooth && dw >= sw && dh >= sh;
            // Null, whether chosen here or returned by the cache, leads to the live stretch at the
            // end of this branch.
            from = unfiltered ? nullptr
                              : TextureCache::Scaled(*pic, pic->generation, sx0, sy0, sw, sh, dw,
                                                     dh, flipX, flipY);
            // A resized copy holds just the requested part, already mirrored, so it is read from
            // its own corner.
            fx = fy = 0;
        }
        // Such a picture stores its run of equal columns once. For dw 100, flatFrom 10 and flatTo
        // 90, columns 0 to 9 are copied, column 10 is spread over 80 pixels, and columns 11 to 20
        // land on pixels 90 to 99.
        if (from && from->flatTo > from->flatFrom) {
            // Columns before the flat run, the run, and the columns after it.
            const int a = from->flatFrom, b = from->flatTo;
            if (a > 0) CopyOver(t, *from, 0, 0, {box.x0, box.y0, box.x0 + a, box.y1}, tint);
            FlatRowsOver(t, *from, a, {box.x0 + a, box.y0, box.x0 + b, box.y1}, tint);
            // The stored run is one column wide, so the columns after it begin at a + 1 however
            // long the run is on screen.
            if (b < dw) CopyOver(t, *from, a + 1, 0, {box.x0 + b, box.y0, box.x1, box.y1}, tint);
            return;
        }
        if (from) {
            CopyOver(t, *from, fx, fy, box, tint);
            return;
        }
        Unref sub{SubPicture(*pic, sx0, sy0, sw, sh)};
        if (!sub.image) return;
        // The transform expects frame coordinates, which is why ComposeBox is given the box's
        // corner as the source position in the next call.
        SetStretch(sub.image, pic->smooth, sw, sh, box.x0, box.y0, dw, dh, flipX, flipY);
        ComposeBox(t, sub.image, box.x0, box.y0, box, tint, nullptr);
        return;
    }

    // Any other shape: the picture mapped onto the quad, cut by a coverage mask of its outline.
    std::vector<Point> local = outline;
    // Bottom left, top left, top right, bottom right in quad-local points, the same order as the
    // corners of Quad.
    if (local.empty()) local = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<Point> pts;
    for (const Point& p : local) pts.push_back(q.At(p.x, p.y));
    // Cut to the frame so that a quad reaching far outside does not need a mask of its full size.
    const Box box = TrianglesBounds(pts).Intersect({0, 0, t.Width(), t.Height()});
    if (box.Empty() || !t.Touches(box)) return;
    std::vector<pixman_triangle_t> tris;
    // Two triangles that share the diagonal from pts[0] to pts[2].
    if (outline.empty()) {
        tris.push_back(Triangle(pts[0], pts[1], pts[2]));
        tris.push_back(Triangle(pts[0], pts[2], pts[3]));
    } else {
        // A fan around the first point: five points give triangles 0-1-2, 0-2-3 and 0-3-4. The
        // outline has to be visible from its first point for this to fill it exactly.
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            tris.push_back(Triangle(pts[0], pts[i], pts[i + 1]));
    }
    Unref coverage{Coverage(box, tris)};
    if (!coverage.image) return;
    if (!pic) {
        Solid colour(PixmanColor(tint.r, tint.g, tint.b, tint.a));
        const Box visible = box.Intersect(t.ClipExtents());
        if (visible.Empty()) return;
        pixman_image_composite32(PIXMAN_OP_OVER, colour.image, coverage.image, t.Image(), 0, 0,
                                 visible.x0 - box.x0, visible.y0 - box.y0, visible.x0, visible.y0,
                                 visible.x1 - visible.x0, visible.y1 - visible.y0);
        return;
    }
    // Rounded outwards, unlike the upright case, because the exact fractions of a texel are kept
    // in the matrix and texels that are only partly shown are needed too.
    const int sx0 = std::clamp(static_cast<int>(std::floor(std::min(s.u0, s.u1))), 0, pic->width);
    const int sy0 = std::clamp(static_cast<int>(std::floor(std::min(s.v0, s.v1))), 0, pic->height);
    const int sx1 = std::clamp(static_cast<int>(std::ceil(std::max(s.u0, s.u1))), 0, pic->width);
    const int sy1 = std::clamp(static_cast<int>(std::ceil(std::max(s.v0, s.v1))), 0, pic->height);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    Unref sub{SubPicture(*pic, sx0, sy0, sx1 - sx0, sy1 - sy0)};
    if (!sub.image) return;
    // Texels to frame: the quad's top-left corner is (u0, v0), its top right (u1, v0), its
    // bottom left (u0, v1). Inverted, it takes frame points to texels of the part.
    const double du = s.u1 - s.u0, dv = s.v1 - s.v0;
    // An empty span would be divided by below. Negative spans are allowed and mirror the picture
    // through the sign of the matrix entries.
    if (std::fabs(du) < 1e-9 || std::fabs(dv) < 1e-9) return;
    pixman_f_transform forward;
    // Frame pixels per texel along each axis: a top edge 100 pixels long over 50 texels gives 2.
    // The bottom-right corner is not used, so the picture follows a parallelogram, and on another
    // shape that corner only affects the outline.
    forward.m[0][0] = (q.tr.x - q.tl.x) / du;
    forward.m[1][0] = (q.tr.y - q.tl.y) / du;
    forward.m[0][1] = (q.bl.x - q.tl.x) / dv;
    forward.m[1][1] = (q.bl.y - q.tl.y) / dv;
    // Chosen so that texel (u0, v0), counted from the corner of the cut-out part, lands exactly on
    // the quad's top left.
    forward.m[0][2] = q.tl.x - forward.m[0][0] * (s.u0 - sx0) - forward.m[0][1] * (s.v0 - sy0);
    forward.m[1][2] = q.tl.y - forward.m[1][0] * (s.u0 - sx0) - forward.m[1][1] * (s.v0 - sy0);
    forward.m[2][0] = 0;
    forward.m[2][1] = 0;
    forward.m[2][2] = 1;
    pixman_f_transform inverse;
    // A quad squeezed to a line has no inverse and nothing to show.
    if (!pixman_f_transform_invert(&inverse, &forward)) return;
    pixman_transform_t tr;
    pixman_transform_init_identity(&tr);
    for (int i = 0; i < 2; ++i) {
        // The four scale entries are rounded to even steps as in SetStretch; the offsets use the
        // full precision.
        tr.matrix[i][0] = EvenFixed(inverse.m[i][0]);
        tr.matrix[i][1] = EvenFixed(inverse.m[i][1]);
        tr.matrix[i][2] = Fixed(inverse.m[i][2]);
    }
    pixman_image_set_transform(sub.image, &tr);
    pixman_image_set_filter(sub.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    ComposeBox(t, sub.image, box.x0, box.y0, box, tint, coverage.image);
}

// Maps the sprite's local (u, v) (origin bottom left) to texture pixels (origin top left).
struct SpriteMap {
    Rect rect;
    float texHeight;
    bool flipX, flipY;
    Point operator()(float u, float v) const {
        // Mirroring happens before the rectangle is applied, so a mirrored sprite yields a span
        // whose ends are swapped, which Compose recognises.
        if (flipX) u = 1 - u;
        if (flipY) v = 1 - v;
        // Turns v over: with texHeight 100, rect.y 10 and height 20, v 0 gives row 90 and v 1
        // gives row 70.
        return {rect.x + u * rect.width, texHeight - (rect.y + v * rect.height)};
    }
};

void LocalPart(Target& t, const Picture* pic, const SpriteMap& map, const Quad& q, float u0,
               float v0, float u1, float v1, Tint c) {
    // Parts with next to no width or height are dropped, so a fill amount of zero draws nothing.
    if (u1 - u0 <= 1e-6f || v1 - v0 <= 1e-6f) return;
    const Point tl = map(u0, v1), br = map(u1, v0);
    // Quad and texels are cut at the same fractions, so a partly filled sprite is cropped and not
    // squeezed.
    const Quad part{q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0)};
    Compose(t, pic, {tl.x, tl.y, br.x, br.y}, part, c);
}

// Where a ray from c (inside or on the unit square) along angle a leaves the square.
Point RayExit(Point c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    // The nearest of the square's sides that the ray heads for decides; a direction almost
    // parallel to a side skips it, avoiding a division by nearly zero. From (0.5, 0.5) at angle 0,
    // t is 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + t * dx, c.y + t * dy};
}

// The outline (quad-local points, a fan from the first) a radial fill keeps; empty when nothing.
std::vector<Point> RadialOutline(const SpriteStyle& st) {
    constexpr float pi = 3.14159265f;
    Point center;
    float start = 0, sweep = 2 * pi;
    // Keeps the index within the four-entry tables for any value.
    const int o = st.fillOrigin & 3;
    if (st.fillMethod == FillMethod::Radial90) {
        static const Point corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        center = corners[o];
        sweep = pi / 2;
        // Counter-clockwise start edge of each corner's quarter.
        static const float starts[4] = {0, -pi / 2, pi, pi / 2};
        start = starts[o];
        // A clockwise fill starts at the other edge of the same quarter: for corner (0, 0) it runs
        // from pi / 2 down to 0 instead of up from 0.
        if (st.fillClockwise) start += sweep;
    } else if (st.fillMethod == FillMethod::Radial180) {
        static const Point centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        center = centers[o];
        sweep = pi;
        static const float starts[4] = {0, -pi / 2, pi, pi / 2};
        start = starts[o];
        if (st.fillClockwise) start += sweep;
    } else {
        center = {0.5f, 0.5f};
        static const float starts[4] = {-pi / 2, 0, pi / 2, pi};
        // A full circle begins and ends on the same ray, so the direction does not move the start.
        start = starts[o];
    }
    const float dir = st.fillClockwise ? -1.0f : 1.0f;
    const float span = Mathf::Clamp01(st.fillAmount) * sweep;
    if (span <= 1e-5f) return {};
    // Boundary points: the start and end rays and every square corner in between.
    std::vector<float> angles{0};
    static const Point square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Point& k : square) {
        const float dx = k.x - center.x, dy = k.y - center.y;
        // In a quarter fill the centre is itself a corner of the square and has no direction.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
        // The corner's angle measured from the start ray in the direction of the fill, then
        // brought into 0 to 2 pi. For a full-circle fill with origin 0, counter-clockwise, corner
        // (1, 0) lies at -pi / 4, and less the start of -pi / 2 that is pi / 4.
        float rel = (std::atan2(dy, dx) - start) * dir;
        while (rel < 0) rel += 2 * pi;
        while (rel >= 2 * pi) rel -= 2 * pi;
        // Corners on the start or end ray are left out, as those rays add the same point
        // themselves.
        if (rel > 1e-5f && rel < span - 1e-5f) angles.push_back(rel);
    }
    angles.push_back(span);
    // Corners were met in table order, but the fan needs them in the order of the sweep. A quarter
    // of a full circle from origin 0, counter-clockwise, gives the centre, then (0.5, 0), (1, 0)
    // and (1, 0.5).
    std::sort(angles.begin(), angles.end());
    std::vector<Point> local{center};
    for (float rel : angles) local.push_back(RayExit(center, start + dir * rel));
    return local;
}

float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A sprite (or, with no picture, a solid colour) over a quad in a style.
void StyledQuad(Target& t, const Picture* pic, const Sprite* sprite, const Quad& q, Tint c,
                const SpriteStyle& st) {
    if (c.a == 0) return;
    // Without a sprite a unit rectangle stands in, so the mapping still gives valid numbers that a
    // solid colour then ignores.
    const Rect rect = sprite ? sprite->rect : Rect{0, 0, 1, 1};
    const SpriteMap map{rect, pic ? static_cast<float>(pic->height) : 1.0f, st.flipX, st.flipY};
    // Horizontal and vertical fills return from here, so they take precedence over slicing.
    if (st.filled) {
        const float a = Mathf::Clamp01(st.fillAmount);
        switch (st.fillMethod) {
            case FillMethod::Horizontal:
                // Origin 1 keeps the far end, right or top; other values keep the left or bottom
                // one.
                if (st.fillOrigin == 1)
                    LocalPart(t, pic, map, q, 1 - a, 0, 1, 1, c);
                else
                    LocalPart(t, pic, map, q, 0, 0, a, 1, c);
                return;
            case FillMethod::Vertical:
                if (st.fillOrigin == 1)
                    LocalPart(t, pic, map, q, 0, 1 - a, 1, 1, c);
                else
                    LocalPart(t, pic, map, q, 0, 0, 1, a, c);
                return;
            default:
                // A complete radial fill needs no outline and goes on below, where it may still be
                // sliced.
                if (a >= 1) break;
                const std::vector<Point> outline = RadialOutline(st);
                // This return is needed because Compose reads an empty outline as the whole quad,
                // so an empty fill would otherwise be drawn in full.
                if (outline.empty()) return;
                const Point tl = map(0, 1), br = map(1, 0);
                Compose(t, pic, {tl.x, tl.y, br.x, br.y}, q, c, outline);
                return;
        }
    }
    const Vector4 b = sprite ? sprite->border : Vector4{};
    if (pic && st.sliced && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) && rect.width > 0 &&
        rect.height > 0) {
        // Measured along the edges, so turned quads get the right border sizes too.
        const float qw = Distance(q.bl, q.br), qh = Distance(q.bl, q.tl);
        if (qw <= 0 || qh <= 0) return;
        // Borders in quad pixels, shrunk together when they do not fit.
        float l = b.x * st.borderScale, rgt = b.z * st.borderScale;
        float bot = b.y * st.borderScale, top = b.w * st.borderScale;
        if (l + rgt > qw) {
            // Both borders shrink by the same factor: 30 and 30 on a width of 40 become 20 and 20,
            // which leaves no middle.
            const float k = qw / (l + rgt);
            l *= k;
            rgt *= k;
        }
        if (bot + top > qh) {
            const float k = qh / (bot + top);
            bot *= k;
            top *= k;
        }
        // Neighbouring parts share their edges exactly, so they meet without gaps or overlaps;
        // each part's filtering stops at its own edge.
        const float qu[4] = {0, l / qw, 1 - rgt / qw, 1};
        const float qv[4] = {0, bot / qh, 1 - top / qh, 1};
        // The borders as fractions of the sprite, against their fractions of the quad above. A
        // border of 10 on a sprite 40 wide gives 0.25 and 0.75 here; on a quad 200 wide at scale 1
        // it gives 0.05 and 0.95 there, so the middle is what stretches.
        const float su[4] = {0, b.x / rect.width, 1 - b.z / rect.width, 1};
        const float sv[4] = {0, b.y / rect.height, 1 - b.w / rect.height, 1};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Passes over borders of zero and a middle that the borders have used up.
                if (qu[i + 1] - qu[i] <= 1e-6f || qv[j + 1] - qv[j] <= 1e-6f) continue;
                const Point tl = map(su[i], sv[j + 1]), br = map(su[i + 1], sv[j]);
                const Quad part{q.At(qu[i], qv[j]), q.At(qu[i], qv[j + 1]),
                                q.At(qu[i + 1], qv[j + 1]), q.At(qu[i + 1], qv[j])};
                Compose(t, pic, {tl.x, tl.y, br.x, br.y}, part, c);
            }
        }
        return;
    }
    LocalPart(t, pic, map, q, 0, 0, 1, 1, c);
}

}  // namespace

// --- Box, Quad ---

Box Box::Intersect(const Box& o) const {
    // Boxes that do not meet give a result whose end lies before its start, such as 20 to 10, so
    // callers test Empty before using the size.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Quad Quad::FromRect(float x, float y, float width, float height) {
    // Frame y grows downwards, so the bottom corners have the greater y.
    return {{x, y + height}, {x, y}, {x + width, y}, {x + width, y + height}};
}

Quad Quad::FromScreenCorners(const Vector2 c[4], float screenHeight) {
    // Screen y grows upwards and is turned over here. The corners must come as bottom left, top
    // left, top right, bottom right.
    return {{c[0].x, screenHeight - c[0].y},
            {c[1].x, screenHeight - c[1].y},
            {c[2].x, screenHeight - c[2].y},
            {c[3].x, screenHeight - c[3].y}};
}

Point Quad::At(float u, float v) const {
    // Bilinear, so that any four corners work; exact for parallelograms.
    const Point bottom{bl.x + (br.x - bl.x) * u, bl.y + (br.y - bl.y) * u};
    const Point top{tl.x + (tr.x - tl.x) * u, tl.y + (tr.y - tl.y) * u};
    return {bottom.x + (top.x - bottom.x) * v, bottom.y + (top.y - bottom.y) * v};
}

bool Quad::Upright() const {
    // Compares only the alignment of the sides, so a mirrored quad counts as upright and Compose
    // has to look at the order of the corners.
    return std::fabs(bl.x - tl.x) < kEps && std::fabs(br.x - tr.x) < kEps &&
           std::fabs(tl.y - tr.y) < kEps && std::fabs(bl.y - br.y) < kEps;
}

Box Quad::Bounds() const {
    const float x0 = std::min({bl.x, tl.x, tr.x, br.x}), x1 = std::max({bl.x, tl.x, tr.x, br.x});
    const float y0 = std::min({bl.y, tl.y, tr.y, br.y}), y1 = std::max({bl.y, tl.y, tr.y, br.y});
    // Floor and ceiling within +-1e8, inline (no library call: this runs for every node).
    auto clamped = [](float v) { return v > -1e8f ? (v < 1e8f ? v : 1e8f) : -1e8f; };
    // The cast drops the fraction towards zero, which is too high for negatives: -2.5 becomes -2
    // and is lowered to -3. Clamping first keeps the value within int, and a NaN ends up at -1e8.
    auto floorInt = [&](float v) {
        v = clamped(v);
        const int i = static_cast<int>(v);
        return i > v ? i - 1 : i;
    };
    auto ceilInt = [&](float v) {
        v = clamped(v);
        const int i = static_cast<int>(v);
        return i < v ? i + 1 : i;
    };
    return {floorInt(x0), floorInt(y0), ceilInt(x1), ceilInt(y1)};
}

// --- Target ---

struct Target::Regions {
    pixman_region32_t area;
    // Tells an area that was never set, which limits nothing, from one that is set but empty,
    // which lets nothing through.
    bool hasArea = false;
    Box clip;
    bool hasClip = false;
    // The area cut by the clip, or whichever of the two is set. Apply rebuilds it after each
    // change, and it means something only while at least one of them is set.
    pixman_region32_t effective;
    Regions() {
        pixman_region32_init(&area);
        pixman_region32_init(&effective);
    }
    ~Regions() {
        pixman_region32_fini(&area);
        pixman_region32_fini(&effective);
    }
};

Target::Target(pixman_image_t* image) : m_image(image), m_regions(std::make_unique<Regions>()) {
    if (m_image) {
        // Takes a reference of its own, so the caller may release the image while the target is
        // still in use.
        pixman_image_ref(m_image);
        m_width = pixman_image_get_width(m_image);
        m_height = pixman_image_get_height(m_image);
    }
}

Target::~Target() {
    if (m_image) pixman_image_unref(m_image);
}

uint32_t* Target::Pixels() const {
    return m_image ? pixman_image_get_data(m_image) : nullptr;
}

int Target::Stride() const {
    return m_image ? pixman_image_get_stride(m_image) / 4 : 0;
}

void Target::SetArea(const Box* boxes, int count) {
    Regions& r = *m_regions;
    // The old region is released first, because both branches below initialise it anew.
    pixman_region32_fini(&r.area);
    // A null pointer removes the limit, while a valid pointer with a count of zero sets an empty
    // area.
    r.hasArea = boxes != nullptr;
    if (boxes && count > 0) {
        std::vector<pixman_box32_t> b;
        b.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (!boxes[i].Empty())
                b.push_back({boxes[i].x0, boxes[i].y0, boxes[i].x1, boxes[i].y1});
        // pixman merges overlapping rectangles into separate ones. The loops that walk them
        // therefore blend each pixel once, even if the boxes passed in overlap.
        pixman_region32_init_rects(&r.area, b.data(), static_cast<int>(b.size()));
    } else {
        pixman_region32_init(&r.area);
    }
    Apply();
}

void Target::SetClip(const Box* box) {
    m_regions->hasClip = box != nullptr;
    if (box) m_regions->clip = *box;
    Apply();
}

void Target::Apply() {
    if (!m_image) return;
    Regions& r = *m_regions;
    if (!r.hasArea && !r.hasClip) {
        pixman_image_set_clip_region32(m_image, nullptr);
        return;
    }
    if (r.hasArea) {
        pixman_region32_copy(&r.effective, &r.area);
    } else {
        pixman_region32_fini(&r.effective);
        // With a clip alone the whole frame serves as the starting area.
        pixman_region32_init_rect(&r.effective, 0, 0, static_cast<unsigned>(m_width),
                                  static_cast<unsigned>(m_height));
    }
    if (r.hasClip) {
        const Box c = r.clip.Intersect({0, 0, m_width, m_height});
        pixman_region32_t clip;
        // A clip outside the frame intersects to a negative size, which would turn into a huge
        // width as unsigned; it becomes an empty rectangle instead.
        pixman_region32_init_rect(&clip, c.x0, c.y0,
                                  static_cast<unsigned>(std::max(0, c.x1 - c.x0)),
                                  static_cast<unsigned>(std::max(0, c.y1 - c.y0)));
        pixman_region32_intersect(&r.effective, &r.effective, &clip);
        pixman_region32_fini(&clip);
    }
    // pixman keeps its own copy of the region, so a change to the area or clip has no effect on
    // its drawing until this runs again.
    pixman_image_set_clip_region32(m_image, &r.effective);
}

Box Target::ClipExtents() const {
    const Regions& r = *m_regions;
    if (!r.hasArea && !r.hasClip) return {0, 0, m_width, m_height};
    const pixman_box32_t* e = pixman_region32_extents(&r.effective);
    return {e->x1, e->y1, e->x2, e->y2};
}

bool Target::Touches(const Box& box) const {
    const Box b = box.Intersect({0, 0, m_width, m_height});
    if (b.Empty()) return false;
    const Regions& r = *m_regions;
    // Checks the redraw area but not the clip, so true means the box may be visible, not that it
    // is.
    if (!r.hasArea) return true;
    const pixman_box32_t pb{b.x0, b.y0, b.x1, b.y1};
    return pixman_region32_contains_rectangle(&r.area, &pb) != PIXMAN_REGION_OUT;
}

void Target::ClipBoxes(const Box& within, std::vector<Box>& out) const {
    out.clear();
    const Box w = within.Intersect({0, 0, m_width, m_height});
    if (w.Empty()) return;
    const Regions& r = *m_regions;
    if (!r.hasArea && !r.hasClip) {
        out.push_back(w);
        return;
    }
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&r.effective, &n);
    for (int i = 0; i < n; ++i) {
        // The region's rectangles do not overlap, and neither do their cuts with the box, so a
        // caller may blend into each in turn.
        const Box b = Box{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2}.Intersect(w);
        if (!b.Empty()) out.push_back(b);
    }
}

void Target::Clear(Color color) {
    if (!m_image) return;
    const Tint t = ToTint(color);
    // The colour's own alpha is ignored and the fill is opaque. It obeys the current area and
    // clip, so it clears the whole frame only when neither is set.
    const pixman_color_t c = PixmanColor(t.r, t.g, t.b, 255);
    const pixman_box32_t b{0, 0, m_width, m_height};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, m_image, &c, 1, &b);
}

// --- drawing ---

bool ResizeInto(const Picture& p, int sx, int sy, int sw, int sh, int dw, int dh,
                pixman_image_t* into, bool flipX, bool flipY) {
    if (!p.image || !into || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
    // The output is cut to the destination's size, but the scale still comes from dw and dh, so a
    // smaller destination receives the top-left part of the full result.
    const int w = std::min(dw, pixman_image_get_width(into));
    const int h = std::min(dh, pixman_image_get_height(into));
    Unref sub{SubPicture(p, sx, sy, sw, sh)};
    if (!sub.image || w <= 0 || h <= 0) return false;
    SetStretch(sub.image, p.smooth, sw, sh, 0, 0, dw, dh, flipX, flipY);
    pixman_image_composite32(PIXMAN_OP_SRC, sub.image, nullptr, into, 0, 0, 0, 0, 0, 0, w, h);
    return true;
}

uint32_t PremultipliedArgb(Color color) {
    const Tint t = ToTint(color);
    return (uint32_t{t.a} << 24) | (uint32_t{Mul(t.r, t.a)} << 16) |
           (uint32_t{Mul(t.g, t.a)} << 8) | Mul(t.b, t.a);
}

void FillQuad(Target& t, const Quad& q, Color color) {
    Compose(t, nullptr, {}, q, ToTint(color));
}

void FillQuad(Target& t, const Quad& q, Color color, const SpriteStyle& style) {
    SpriteStyle st = style;
    st.sliced = false;
    StyledQuad(t, nullptr, nullptr, q, ToTint(color), st);
}

void FillRoundedRect(Target& t, float x, float y, float w, float h, float radius, Color color) {
    const Tint c = ToTint(color);
    if (!t.Image() || c.a == 0 || w <= 0 || h <= 0) return;
    // At most half the shorter side, otherwise the corner arcs would cross.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    // Straight pieces per corner: a radius of 20 gives 10, small corners get at least 2 and large
    // ones at most 16.
    const int steps = std::clamp(static_cast<int>(radius / 2), 2, 16);
    // The outline as a fan around the centre; its edges are antialiased as they are drawn.
    std::vector<Point> outline{{x + w / 2, y + h / 2}};
    const Point centers[4] = {{x + w - radius, y + radius},
                              {x + radius, y + radius},
                              {x + radius, y + h - radius},
                              {x + w - radius, y + h - radius}};
    constexpr float pi = 3.14159265f;
    for (int k = 0; k < 4; ++k) {
        const float a0 = -pi / 2 * k;  // top-right corner first, going counter-clockwise on screen
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 - (pi / 2) * i / steps;
            outline.push_back(
                {centers[k].x + std::cos(a) * radius, centers[k].y + std::sin(a) * radius});
        }
    }
    // Repeats the first rim point after the centre, since the fan draws a triangle between each
    // pair of neighbouring points and would otherwise leave a wedge open.
    outline.push_back(outline[1]);
    // Quad-local points of an upright quad over the rectangle.
    const Quad q = Quad::FromRect(x, y, w, h);
    std::vector<Point> local;
    // Compose maps these back through the same quad, so they return to the frame positions
    // computed above.
    for (const Point& p : outline) local.push_back({(p.x - x) / w, 1 - (p.y - y) / h});
    Compose(t, nullptr, {}, q, c, local);
}

void Texture(Target& t, const std::shared_ptr<Texture2D>& texture, const Quad& q, Color color,
             Rect uv) {
    const TextureCache::Entry* e = TextureCache::Get(texture);
    if (!e) return;
    const float w = static_cast<float>(e->picture.width), h = static_cast<float>(e->picture.height);
    // uv is measured from the bottom and texels from the top: on a height of 100, uv.y 0 with
    // height 0.25 becomes rows 75 to 100.
    Compose(t, &e->picture, {uv.x * w, (1 - uv.yMax()) * h, uv.xMax() * w, (1 - uv.y) * h}, q,
            ToTint(color));
}

void DrawPicture(Target& t, const Picture& picture, float x0, float y0, float x1, float y1,
                 const Quad& q, Color color) {
    if (!picture.image || pixman_image_get_format(picture.image) != PIXMAN_a8) {
        Compose(t, &picture, {x0, y0, x1, y1}, q, ToTint(color));
        return;
    }
    const Tint tint = ToTint(color);
    if (tint.a == 0 || !t.Image()) return;
    const uint8_t r = static_cast<uint8_t>(picture.ink >> 16),
                  g = static_cast<uint8_t>(picture.ink >> 8), b = static_cast<uint8_t>(picture.ink);
    // An a8 picture carries only coverage, so its colour is the ink times the tint and its pixels
    // serve as the mask.
    Solid ink(PixmanColor(Mul(r, tint.r), Mul(g, tint.g), Mul(b, tint.b), tint.a));
    // Its own size, upright and at whole pixels (a text as laid out): the colour through it.
    const Box box{RoundToInt(std::min(q.bl.x, q.br.x)), RoundToInt(std::min(q.tl.y, q.bl.y)),
                  RoundToInt(std::max(q.bl.x, q.br.x)), RoundToInt(std::max(q.tl.y, q.bl.y))};
    const int sx = RoundToInt(x0), sy = RoundToInt(y0);
    // Every texel must fall on exactly one pixel and the part must lie inside the picture; a
    // fractional, resized or mirrored case goes through the coloured copy below.
    if (q.Upright() && q.bl.x <= q.br.x && q.tl.y <= q.bl.y && sx == x0 && sy == y0 &&
        x1 - x0 == box.x1 - box.x0 && y1 - y0 == box.y1 - box.y0 && sx >= 0 && sy >= 0 &&
        x1 <= picture.width && y1 <= picture.height) {
        const Box visible = box.Intersect(t.ClipExtents());
        if (visible.Empty()) return;
        pixman_image_composite32(PIXMAN_OP_OVER, ink.image, picture.image, t.Image(), 0, 0,
                                 sx + visible.x0 - box.x0, sy + visible.y0 - box.y0, visible.x0,
                                 visible.y0, visible.x1 - visible.x0, visible.y1 - visible.y0);
        return;
    }
    // Resized, turned or mirrored: in colour for the while.
    Picture coloured = picture;
    coloured.ink = 0;
    // Left uncleared because the SRC composite below writes every pixel.
    coloured.image = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, picture.width,
                                                       picture.height, nullptr, 0);
    if (!coloured.image) return;
    Solid full(PixmanColor(r, g, b, 255));
    pixman_image_composite32(PIXMAN_OP_SRC, full.image, picture.image, coloured.image, 0, 0, 0, 0,
                             0, 0, picture.width, picture.height);
    // The ink is already in the pixels, so just the tint is passed on here; passing the product
    // would apply the ink twice.
    Compose(t, &coloured, {x0, y0, x1, y1}, q, tint);
    pixman_image_unref(coloured.image);
}

void SpriteQuad(Target& t, const Sprite& sprite, const Quad& q, Color color,
                const SpriteStyle& st) {
    const TextureCache::Entry* e = TextureCache::Get(sprite.texture);
    if (!e) return;
    StyledQuad(t, &e->picture, &sprite, q, ToTint(color), st);
}

bool SpriteQuadIsOpaque(const Sprite& sprite, const Quad& q, Color color, const SpriteStyle& st) {
    if (Byte(color.a) != 255 || !q.Upright()) return false;
    // Radial fills are turned away even when complete. The comparison relies on the radial methods
    // coming after Vertical in the enum.
    if (st.filled && (st.fillAmount < 1 || st.fillMethod > FillMethod::Vertical)) return false;
    const TextureCache::Entry* e = TextureCache::Get(sprite.texture);
    if (!e) return false;
    if (e->picture.opaque) return true;
    const Rect& r = sprite.rect;
    // The sprite's rectangle is measured from the bottom, so its top row in texels is the height
    // less yMax. Only this part is looked at when the picture as a whole is not opaque.
    const int h = e->picture.height;
    return e->IsOpaque(RoundToInt(r.x), RoundToInt(h - r.yMax()), RoundToInt(r.width),
                       RoundToInt(r.height));
}

std::shared_ptr<Texture2D> MakeRoundedRectTexture(int width, int height, float radius,
                                                  Color color) {
    auto t = std::make_shared<Texture2D>(std::max(1, width), std::max(1, height));
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const Tint c = ToTint(color);
    uint8_t* p = t->Pixels().data();
    for (int y = 0; y < t->Height(); ++y) {
        for (int x = 0; x < t->Width(); ++x, p += 4) {
            // Signed distance from the pixel's centre to the rounded outline.
            const float dx = std::fabs(x + 0.5f - w / 2) - (w / 2 - radius);
            const float dy = std::fabs(y + 0.5f - h / 2) - (h / 2 - radius);
            const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) +
                                  std::min(std::max(dx, dy), 0.0f) - radius;
            // Coverage falls from 1 to 0 across the pixel that straddles the outline: -0.5 is
            // fully covered, 0 is half covered and 0.5 is clear.
            const float cover = Mathf::Clamp01(0.5f - outside);
            // The colour is stored unmultiplied and also where the coverage is zero; the shape is
            // carried by the alpha byte alone.
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = static_cast<uint8_t>(std::lround(cover * c.a));
        }
    }
    t->Touch();
    return t;
}

}  // namespace Engine::Draw
