// The promoted-games list and the icons it names, which the server draws itself, so the list
// works on loopback with nothing else running.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

// One promoted game: the texts and link the list sends, and what PromotionIconPng needs to draw
// its icon. The icon fades from top in the first pixel row to bottom in the last, and glyph picks
// a case of GlyphDistance.
struct PromotedGame {
    const char* name;
    const char* desc;
    const char* page;
    uint32_t top, bottom;  // the icon's colours, 0xRRGGBB
    int glyph;             // 0 tiles, 1 fruit, 2 bubbles
};

// Position matters: List numbers the rows from 1 in the icon URLs, and PromotionIconPng turns that
// number back into an index here. Reordering rows therefore changes game_id, sort and icon number
// together.
const PromotedGame kGames[] = {
    {"方块消消乐", "经典消除，越消越上头", "app1", 0xFF8A3D, 0xFF4D6A, 0},
    {"水果连连看", "连连看新玩法，三分钟一局", "app2", 0x7CE06A, 0x1FA85A, 1},
    {"泡泡龙大冒险", "瞄准发射，百关闯关等你来", "app3", 0x6FC3FF, 0x5A39D9, 2},
};
constexpr int kIconSide = 192;

// Appends the value most significant byte first, the byte order PNG uses. 192 becomes 00 00 00 C0.
void PutU32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s));
}

// Appends one PNG chunk. The length counts only the data, while the CRC covers the four type bytes
// as well, so type and data are joined before the checksum is taken.
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    PutU32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// Signed distance to a rounded square, negative inside. With half 20 and radius 8, the centre
// gives qx = qy = -12 and so -12 - 8 = -20, and the middle of a side gives qx = 8 and so 8 - 8 =
// 0.
float RoundRectDistance(float x, float y, float cx, float cy, float half, float radius) {
    const float qx = std::fabs(x - cx) - (half - radius), qy = std::fabs(y - cy) - (half - radius);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// Signed distance to the white glyph of an icon (negative inside).
float GlyphDistance(int glyph, float x, float y) {
    const float c = kIconSide / 2.f;
    switch (glyph) {
        case 0: {  // a 2 x 2 block of tiles
            float d = 1e9f;
            // The centres fall at 72 and 120 on both axes, so tiles with a half side of 20 leave a
            // gap of 8 pixels.
            for (int i = 0; i < 4; ++i)
                d = std::min(d, RoundRectDistance(x, y, c - 24 + (i % 2) * 48,
                                                  c - 24 + (i / 2) * 48, 20, 8));
            return d;
        }
        case 1: {  // a round fruit with a leaf
            const float fruit = std::hypot(x - c, y - c - 8) - 46;
            // Dividing x by 1.8 stretches the circle into an ellipse 18 pixels to each side and 10
            // up and down, centred at (110, 54).
            const float leaf = std::hypot((x - c - 14) / 1.8f, y - c + 42) - 10;
            return std::min(fruit, leaf);
        }
        default: {  // three bubbles
            const float a = std::hypot(x - c + 28, y - c - 20) - 30;
            const float b = std::hypot(x - c - 30, y - c - 14) - 24;
            const float d = std::hypot(x - c + 2, y - c + 34) - 22;
            return std::min({a, b, d});
        }
    }
}

json List(Call& call) {
    std::string type = call.Param("game_cp_type");
    // Checked before std::stoll below, which throws on text that does not start with a number.
    if (!IsDecimal(type)) return Refuse(kBadField, "game_cp_type 不正确");
    json list = json::array();
    int i = 0;
    for (const PromotedGame& game : kGames) {
        const std::string page = call.origin + "/blkr/" + game.page;
        // Sort and show flag deliberately out of answer order: the client keeps the answer's.
        list.push_back(json{{"android_address", page},
                            {"banner", ""},
                            {"download_h5_url", page},
                            {"each_push_desc", game.desc},
                            {"each_push_flag", 0},
                            {"game_cp_type", Int32(std::stoll(type))},
                            {"game_description", std::string(game.name) + "，轻松好玩"},
                            {"game_id", 9001 + i},
                            {"game_name", game.name},
                            {"icon", call.origin + "/promo/icon/" + std::to_string(i + 1) + ".png"},
                            {"ios_address", ""},
                            {"show_flag", i == 1 ? 0 : 1},
                            {"sort", 3 - i}});
        ++i;
    }
    return Ok(list);
}

}  // namespace

// Draws the icon pixel by pixel as RGBA and packs it into a PNG. The number counts from 1; one
// outside the table, or a failed compression, gives an empty string.
std::string PromotionIconPng(int number) {
    if (number < 1 || number > static_cast<int>(std::size(kGames))) return {};
    const PromotedGame& game = kGames[number - 1];
    const int s = kIconSide;
    auto channel = [](uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 255); };
    std::string raw;
    raw.reserve(static_cast<size_t>(s) * (s * 4 + 1));
    for (int y = 0; y < s; ++y) {
        raw.push_back(0);  // no filter
        const float t = static_cast<float>(y) / (s - 1);
        for (int x = 0; x < s; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float body = RoundRectDistance(px, py, s / 2.f, s / 2.f, s / 2.f - 2, 40);
            // Turns distance into edge smoothing: half a pixel inside gives 1, on the outline 0.5,
            // half a pixel outside 0.
            const float cover = std::clamp(0.5f - body, 0.f, 1.f);
            const float ink = std::clamp(0.5f - GlyphDistance(game.glyph, px, py), 0.f, 1.f);
            for (int k = 0; k < 3; ++k) {
                const int shift = 16 - 8 * k;
                float v = channel(game.top, shift) * (1 - t) + channel(game.bottom, shift) * t;
                // A gloss over the upper third.
                if (py < s * 0.38f) v += (255 - v) * 0.22f * (1 - py / (s * 0.38f));
                // The white glyph is blended in after the gloss, so the gloss never shifts its
                // colour.
                v = v * (1 - ink) + 255 * ink;
                raw.push_back(static_cast<char>(std::lround(std::clamp(v, 0.f, 255.f))));
            }
            // Only alpha carries the rounded outline. The colours are not multiplied by it, as PNG
            // expects.
            raw.push_back(static_cast<char>(std::lround(cover * 255)));
        }
    }
    // packedSize goes in as the capacity of the buffer and comes back as the bytes written, hence
    // the resize after the call.
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 6) != Z_OK)
        return {};
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, s);
    PutU32(header, s);
    // The explicit length is needed because a plain C string would end at the first zero byte and
    // lose the last three fields.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

void AddPromotionFamilies(FamilyTable& table) {
    table.Add("GET", "auth/game/website/list", List);
}

}  // namespace Blokora::DevServer
