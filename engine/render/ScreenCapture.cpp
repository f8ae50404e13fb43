#include "engine/render/ScreenCapture.h"
#include "engine/render/RenderSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/render/Display.h"

namespace Engine {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Appends a chunk: length, type, data, and the CRC of type and data.
void Chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutU32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutU32(out, static_cast<uint32_t>(
                    crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool ScreenCapture::ReadPixels(Texture2D& into, int x, int y, int width, int height, int destX,
                               int destY) {
    if (!Display::IsOpen()) {
        Debug::LogError("ReadPixels: nothing is drawn (the display is not open).");
        return false;
    }
    RenderSystem::EnsureDrawn();
    const Draw::Target* frame = Display::Frame();
    const int sw = frame->Width(), sh = frame->Height();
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
    // Both are stored top row first (the frame counts rows from the top): the region's top row
    // lands on the texture row that sits (destY + h - 1) rows above the texture's bottom.
    const int topRow = into.Height() - (destY + h);
    for (int row = 0; row < h; ++row) {
        const uint32_t* s =
            frame->Pixels() + static_cast<ptrdiff_t>(sh - y1 + row) * frame->Stride() + x0;
        uint8_t* d =
            into.Pixels().data() + (static_cast<size_t>(topRow + row) * into.Width() + destX) * 4;
        for (int i = 0; i < w; ++i, d += 4) {
            const uint32_t p = s[i];
            d[0] = static_cast<uint8_t>(p >> 16);
            d[1] = static_cast<uint8_t>(p >> 8);
            d[2] = static_cast<uint8_t>(p);
            d[3] = 255;
        }
    }
    into.Touch();
    return true;
}

Texture2D ScreenCapture::ReadScreen() {
    Texture2D t(Screen::Width(), Screen::Height());
    if (!ReadPixels(t, 0, 0, t.Width(), t.Height())) return Texture2D();
    return t;
}

namespace {

// PNG bytes of rows handed over one at a time as RGBA bytes (top row first); IDAT chunks are
// written as the compressor fills them, so nothing of the size of the picture is held but the
// result. Empty on failure (logged).
std::vector<uint8_t> EncodeRows(int w, int h, bool withAlpha,
                                const std::function<void(int y, uint8_t* rgba)>& rowAt) {
    std::vector<uint8_t> out;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(signature, signature + 8);
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(w));
    PutU32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, static_cast<uint8_t>(withAlpha ? 6 : 2), 0, 0, 0});
    Chunk(out, "IHDR", header.data(), header.size());

    // Every row filtered by its left neighbour (screens are mostly flat or gradients) and
    // deflated at the fastest level: a screenshot is taken in tens of milliseconds. Runs of
    // equal differences are most of a filtered screen: looking for runs only is faster than the
    // general search and packs about as well.
    const int channels = withAlpha ? 4 : 3;
    const size_t rowBytes = static_cast<size_t>(w) * channels + 1;
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        Debug::LogError("EncodeToPNG: cannot start the compressor.");
        return {};
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * 4), row(rowBytes), packed(1 << 16);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    for (int y = 0; y < h; ++y) {
        rowAt(y, rgba.data());
        row[0] = 1;  // Sub
        const uint8_t* s = rgba.data();
        uint8_t prev[4] = {0, 0, 0, 0};
        uint8_t* d = row.data() + 1;
        for (int x = 0; x < w; ++x, s += 4, d += channels) {
            for (int k = 0; k < channels; ++k) {
                d[k] = static_cast<uint8_t>(s[k] - prev[k]);
                prev[k] = s[k];
            }
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowBytes);
        const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            const int rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&z);
                Debug::LogError("EncodeToPNG: the compressor failed.");
                return {};
            }
            if (z.avail_out == 0 || rc == Z_STREAM_END) {
                Chunk(out, "IDAT", packed.data(), packed.size() - z.avail_out);
                z.next_out = packed.data();
                z.avail_out = static_cast<uInt>(packed.size());
            }
            if (rc == Z_STREAM_END || (flush == Z_NO_FLUSH && z.avail_in == 0)) break;
        }
    }
    deflateEnd(&z);
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace

std::vector<uint8_t> ScreenCapture::EncodeToPNG(const Texture2D& texture, bool withAlpha) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0 || texture.Pixels().size() < static_cast<size_t>(w) * h * 4) {
        Debug::LogError("EncodeToPNG: the texture has no pixels.");
        return {};
    }
    const uint8_t* px = texture.Pixels().data();
    return EncodeRows(w, h, withAlpha, [&](int y, uint8_t* rgba) {
        std::memcpy(rgba, px + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    });
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    // Straight from the frame, a row at a time.
    if (Display::IsOpen()) RenderSystem::EnsureDrawn();
    const Draw::Target* frame = Display::Frame();
    if (!frame || frame->Width() <= 0 || frame->Height() <= 0) {
        Debug::LogError("Screenshot \"" + path + "\": the screen cannot be read.");
        return false;
    }
    const std::vector<uint8_t> png =
        EncodeRows(frame->Width(), frame->Height(), false, [frame](int y, uint8_t* rgba) {
            const uint32_t* s = frame->Pixels() + static_cast<ptrdiff_t>(y) * frame->Stride();
            for (int x = 0; x < frame->Width(); ++x, rgba += 4) {
                rgba[0] = static_cast<uint8_t>(s[x] >> 16);
                rgba[1] = static_cast<uint8_t>(s[x] >> 8);
                rgba[2] = static_cast<uint8_t>(s[x]);
                rgba[3] = 255;
            }
        });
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
