/*
 * Turns text requests into pictures and keeps them in a cache keyed by everything that shapes the
 * picture. A request is parsed into runs of one style, split into pieces that may not be broken,
 * wrapped into lines, then drawn with SDL_ttf and copied into a pixman image. Measuring stops
 * after the layout, drawing goes on to the picture, and both share one cache entry. The cache
 * lives in the engine's render state, and entries are stamped with the frame they were last used
 * on. EndFrame lets go of old entries by that stamp and by a byte budget, while KeepDrawn renews
 * the stamps on frames that draw nothing.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderState.h"
#include "engine/render/RichText.h"

namespace Engine {

namespace {

// The kind decides what happens at a line's end: a space may be dropped there, an ideograph moves
// down alone, and a word moves with the pieces glued to it.
enum class PieceKind { Word, Space, Ideograph, Newline };

// A piece of one run that breaks as a whole: a word, a space, one ideograph, a line break.
struct Piece {
    size_t run;
    size_t begin, end;  // bytes of the run's text
    PieceKind kind;
    bool glued;  // continues the previous piece's word (no break before it)
    // Stays 0 for a line break, which is never measured.
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // without trailing spaces
    // The largest values among the line's fonts, so mixed sizes fit; skip is the distance to the
    // next line with the line spacing already applied.
    int ascent = 0, descent = 0, skip = 0;
};

// A run's font: sizes share one open font, so it is set to its size at every use.
struct RunFont {
    // Points into the request, so a layout must not outlive the request it was built from.
    const std::shared_ptr<const Font>* font;
    int size;
    bool bold;
    // Call this right before measuring or drawing: using another size of the same font changes
    // what the returned pointer stands for.
    TTF_Font* Use() const { return FontLibrary::Get(*font, size, bold); }
};

// Pieces refer to runs by index and byte range, and fonts runs parallel to runs, so neither list
// may be reordered once the pieces exist.
struct Layout {
    std::vector<TextRun> runs;
    std::vector<RunFont> fonts;  // per run
    std::vector<Line> lines;
    int width = 0, height = 0;
};

// Reads the character at i and moves i past it; i must be inside the text. For the bytes E3 80 80
// the lead byte gives n = 3 and the value 3, and two shifts by six bits make 0x3000.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text counts as a single byte, so i never passes the end
    // and still moves on.
    if (i + n > s.size()) n = 1;
    uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}

// Scripts written without spaces break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Gives 0 for empty text and also when SDL_ttf cannot measure it.
int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// A piece never spans two runs, since each run has its own font. A word that goes on in the next
// run becomes a second piece marked glued: the runs "ab" and "cd e" give "ab", "cd" (glued), a
// space and "e".
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    // Kept across runs on purpose; resetting it for each run would allow a line break wherever a
    // style changes inside a word.
    bool inWord = false;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const uint32_t cp = DecodeUtf8(s, i);
            if (cp == '\n') {
                pieces.push_back({r, start, i, PieceKind::Newline, false});
                inWord = false;
            } else if (cp == ' ' || cp == '\t' || cp == 0x3000) {
                // Tested before BreaksAnywhere, whose first range also contains the wide space
                // 0x3000. Each space is a piece of its own.
                pieces.push_back({r, start, i, PieceKind::Space, false});
                inWord = false;
            } else if (BreaksAnywhere(cp)) {
                pieces.push_back({r, start, i, PieceKind::Ideograph, false});
                inWord = false;
            } else if (inWord && pieces.back().run == r) {
                pieces.back().end = i;
            } else {
                pieces.push_back({r, start, i, PieceKind::Word, inWord});
                inWord = true;
            }
        }
    }
    return pieces;
}

// Works out the line's size, moves it into the layout and leaves an empty line to go on with.
// Callers keep the running width themselves and must set it back to 0.
void FinishLine(Layout& layout, Line& line, const RunFont& baseFont, float spacing) {
    int width = 0, trailing = 0;
    for (const Piece& p : line.pieces) {
        width += p.width;
        // Grows over consecutive spaces and falls back to 0 at anything else, so in the end it
        // holds only the spaces that close the line.
        trailing = p.kind == PieceKind::Space ? trailing + p.width : 0;
    }
    line.width = width - trailing;
    std::vector<RunFont> used;
    for (const Piece& p : line.pieces) used.push_back(layout.fonts[p.run]);
    // A blank line has no pieces and takes its height from the base font.
    if (used.empty()) used.push_back(baseFont);
    for (const RunFont& u : used) {
        TTF_Font* f = u.Use();
        line.ascent = std::max(line.ascent, TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative number below the baseline.
        line.descent = std::max(line.descent, -TTF_FontDescent(f));
        line.skip = std::max(line.skip, TTF_FontLineSkip(f));
    }
    // A skip of 20 at spacing 1.25 becomes 25. The minimum of 1 keeps lines moving downwards even
    // at zero spacing.
    line.skip = std::max(1, static_cast<int>(std::lround(line.skip * spacing)));
    layout.lines.push_back(std::move(line));
    line = Line{};
}

// Fails only when the base font cannot be used. Lines are filled greedily: a unit goes on the
// current line if it fits, otherwise it starts the next one.
bool BuildLayout(const TextRequest& req, Layout& layout) {
    const int baseSize = std::max(1, req.size);
    layout.runs = req.richText ? RichText::Parse(req.text, req.color, baseSize, req.bold)
                               : RichText::Plain(req.text, req.color, baseSize, req.bold);
    const RunFont baseFont{&req.font, baseSize, req.bold};
    if (!baseFont.Use()) return false;
    for (const TextRun& r : layout.runs) {
        const RunFont f{&req.font, r.size, r.bold};
        // A run whose own size or weight cannot be opened falls back to the base font, which keeps
        // the two lists the same length.
        layout.fonts.push_back(f.Use() ? f : baseFont);
    }
    std::vector<Piece> pieces = Split(layout.runs);
    for (Piece& p : pieces) {
        if (p.kind != PieceKind::Newline)
            p.width = TextWidth(layout.fonts[p.run].Use(),
                                layout.runs[p.run].text.substr(p.begin, p.end - p.begin));
    }
    // Zero or less means no wrapping, so only line breaks end a line.
    const int wrap = req.wrapWidth;
    Line line;
    // Includes trailing spaces, unlike Line::width, because later words are placed after them.
    int lineWidth = 0;
    size_t i = 0;
    while (i < pieces.size()) {
        const Piece& p = pieces[i];
        if (p.kind == PieceKind::Newline) {
            // Finishes the line even when it is empty, so two line breaks in a row leave a blank
            // line.
            FinishLine(layout, line, baseFont, req.lineSpacing);
            lineWidth = 0;
            ++i;
            continue;
        }
        // The unbreakable unit starting here: a word (across runs) or one piece.
        size_t end = i + 1;
        int unitWidth = p.width;
        while (end < pieces.size() && pieces[end].glued) unitWidth += pieces[end++].width;
        // With wrap 100, a line at 80 and a unit of 30 give 110, so the line ends first. An empty
        // line is not ended, or an oversized unit would leave a blank line above it.
        if (wrap > 0 && lineWidth + unitWidth > wrap && !line.pieces.empty()) {
            if (p.kind == PieceKind::Space) {  // a space that does not fit ends the line
                FinishLine(layout, line, baseFont, req.lineSpacing);
                lineWidth = 0;
                i = end;
                continue;
            }
            FinishLine(layout, line, baseFont, req.lineSpacing);
            lineWidth = 0;
        }
        // Only words are cut up. A single ideograph or space wider than the line is placed whole.
        if (wrap > 0 && unitWidth > wrap && line.pieces.empty() && p.kind == PieceKind::Word) {
            // A word longer than the line: break it between characters.
            for (size_t k = i; k < end; ++k) {
                const Piece& w = pieces[k];
                const std::string& s = layout.runs[w.run].text;
                size_t c = w.begin;
                while (c < w.end) {
                    const size_t start = c;
                    DecodeUtf8(s, c);
                    Piece ch{w.run, start, c, PieceKind::Word, false};
                    ch.width = TextWidth(layout.fonts[w.run].Use(), s.substr(start, c - start));
                    // The first character is taken even if it alone is too wide, so the loop
                    // cannot stall. With wrap 25 and characters 10 wide, each line takes two.
                    if (lineWidth + ch.width > wrap && !line.pieces.empty()) {
                        FinishLine(layout, line, baseFont, req.lineSpacing);
                        lineWidth = 0;
                    }
                    line.pieces.push_back(ch);
                    lineWidth += ch.width;
                }
            }
            // The last part of the word stays on the open line, and the text after it continues
            // there.
            i = end;
            continue;
        }
        for (size_t k = i; k < end; ++k) line.pieces.push_back(pieces[k]);
        lineWidth += unitWidth;
        i = end;
    }
    // Empty text still gets one line, and "a" followed by a line break gets two. After a dropped
    // space at the very end no line is added. Looking at pieces.back() is allowed here because a
    // finished line means there was at least one piece.
    if (!line.pieces.empty() || layout.lines.empty() || pieces.back().kind == PieceKind::Newline)
        FinishLine(layout, line, baseFont, req.lineSpacing);
    for (const Line& l : layout.lines) {
        layout.width = std::max(layout.width, l.width);
        layout.height += l.skip;
    }
    if (req.text.empty()) layout.width = 0;
    return true;
}

// The request's own alpha is left out and only a tagged colour brings its alpha into the picture.
// KeyOf leaves it out as well, so a fading text keeps its picture.
SDL_Color RunColor(const TextRun& run) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
    return {byte(run.color.r), byte(run.color.g), byte(run.color.b),
            run.colorTagged ? byte(run.color.a) : Uint8{255}};
}

// Puts a glyph picture on the canvas, keeping the stronger coverage where pictures overlap.
void Stamp(SDL_Surface* canvas, SDL_Surface* glyphs, int x, int y) {
    // From here on alpha must be the top byte of each pixel, so other formats are converted to a
    // copy, which is freed at the end.
    SDL_Surface* src = glyphs;
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
        src = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(canvas->w, x + src->w), y1 = std::min(canvas->h, y + src->h);
    for (int row = y0; row < y1; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                              row * canvas->pitch);
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                          (row - y) * src->pitch);
        for (int col = x0; col < x1; ++col) {
            const uint32_t p = s[col - x];
            // Pixels are replaced, not blended: blending would darken or thicken the edges where
            // neighbouring stretches overlap. A fully transparent pixel never replaces anything.
            if ((p >> 24) > (d[col] >> 24)) d[col] = p;
        }
    }
    if (src != glyphs) SDL_FreeSurface(src);
}

// Gives an empty picture when there is nothing to draw or a surface cannot be made. Otherwise the
// caller owns the image and must unref it.
Draw::Picture Render(const Layout& layout, TextAlign align) {
    if (!Display::IsOpen() || layout.width <= 0 || layout.height <= 0) return {};
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return {};
    SDL_FillRect(canvas, nullptr, 0);
    int top = 0;
    std::string text;
    for (const Line& line : layout.lines) {
        int x = align == TextAlign::Left     ? 0
                : align == TextAlign::Center ? (layout.width - line.width) / 2
                                             : layout.width - line.width;
        // All runs of a line stand on this baseline. If the line's ascent is 30 and a small run's
        // is 12, that run's picture starts 18 pixels lower.
        const int baseline = top + line.ascent;
        for (size_t i = 0; i < line.pieces.size();) {
            // One picture per stretch of the same run.
            const size_t run = line.pieces[i].run;
            text.clear();
            int width = 0;
            size_t j = i;
            for (; j < line.pieces.size() && line.pieces[j].run == run; ++j) {
                const Piece& p = line.pieces[j];
                text.append(layout.runs[run].text, p.begin, p.end - p.begin);
                width += p.width;
            }
            TTF_Font* font = layout.fonts[run].Use();
            if (SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(font, text.c_str(), RunColor(layout.runs[run]))) {
                Stamp(canvas, glyphs, x, baseline - TTF_FontAscent(font));
                SDL_FreeSurface(glyphs);
            }
            // Moves on by the widths used for wrapping, even if the stretch could not be drawn, so
            // the rest of the line keeps its place.
            x += width;
            i = j;
        }
        top += line.skip;
    }
    // One colour throughout (the usual text): kept as its coverage alone.
    bool oneInk = true;
    // Looks for a second colour among the visible pixels and stops at the first one found. A
    // picture with no visible pixel counts as one colour, with ink 0.
    uint32_t ink = 0;
    bool inked = false;
    for (int y = 0; y < layout.height && oneInk; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < layout.width; ++x) {
            if ((s[x] >> 24) == 0) continue;
            const uint32_t rgb = s[x] & 0xFFFFFFu;
            if (!inked) {
                ink = rgb;
                inked = true;
            } else if (rgb != ink) {
                oneInk = false;
                break;
            }
        }
    }
    Draw::Picture picture;
    if (oneInk) {
        // One byte a pixel instead of four. The memory is not cleared, which is fine because the
        // loop below writes the full width of every row.
        picture.image =
            pixman_image_create_bits_no_clear(PIXMAN_a8, layout.width, layout.height, nullptr, 0);
        if (picture.image) {
            picture.width = layout.width;
            picture.height = layout.height;
            picture.ink = ink;
            auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(picture.image));
            // Pixman pads rows to four bytes: a width of 301 has a stride of 304.
            const int stride = pixman_image_get_stride(picture.image);
            for (int y = 0; y < layout.height; ++y) {
                const auto* s = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch);
                uint8_t* d = bits + static_cast<ptrdiff_t>(y) * stride;
                for (int x = 0; x < layout.width; ++x) d[x] = static_cast<uint8_t>(s[x] >> 24);
            }
        }
        SDL_FreeSurface(canvas);
        return picture;
    }
    // Premultiplied, as it is composed.
    picture.image =
        pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, layout.width, layout.height, nullptr, 0);
    if (picture.image) {
        picture.width = layout.width;
        picture.height = layout.height;
        uint32_t* bits = pixman_image_get_data(picture.image);
        // The stride comes in bytes, while bits is stepped in 32-bit pixels.
        const int stride = pixman_image_get_stride(picture.image) / 4;
        for (int y = 0; y < layout.height; ++y) {
            const auto* s = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch);
            uint32_t* d = bits + static_cast<ptrdiff_t>(y) * stride;
            for (int x = 0; x < layout.width; ++x) {
                const uint32_t p = s[x], a = p >> 24;
                // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) /
                // 255 = 100.
                auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
                d[x] = a == 255 ? p
                                : (a << 24) | (mul((p >> 16) & 0xFF) << 16) |
                                      (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
            }
        }
    }
    SDL_FreeSurface(canvas);
    return picture;
}

// An entry may be only measured, with its size known and no picture, and gets its picture when it
// is first drawn.
struct Entry {
    TextImage image;
    bool laidOut = false;  // size known
    bool rendered = false;
    int64_t lastUsed = 0;
};

}  // namespace

struct TextRendererState {
    std::unordered_map<std::string, Entry> entries;
    int64_t drawFrame = -1;  // the last frame a picture was asked for
    uint64_t builds = 0;
    // Raised for each picture made and not reset by Clear, so within this state no two pictures
    // share a serial.
    uint64_t serials = 0;
    uint64_t drops = 0;
    // Reused by every lookup, so building a key seldom has to allocate.
    std::string key;

    // Frees the images directly; ReleasePicture would go through T(), which is not to be used
    // while the state itself is being destroyed.
    ~TextRendererState() {
        for (auto& [k, e] : entries)
            if (e.image.picture.image) pixman_image_unref(e.image.picture.image);
    }
};

void RenderPartDelete::operator()(TextRendererState* p) const noexcept {
    delete p;
}

namespace {

// Created on first use and owned by the render state, so a fresh render state starts with an empty
// cache.
TextRendererState& T() {
    RenderPart<TextRendererState>& p = Engine::Render().texts;
    if (!p) p.reset(new TextRendererState());
    return *p;
}

// Leaves the entry in the map, so callers erase it afterwards. The count also rises for entries
// that were only measured.
void ReleasePicture(TextImage& image) {
    ++T().drops;
    if (image.picture.image) pixman_image_unref(image.picture.image);
    image.picture = {};
}

// The result is the shared buffer and holds only until the next call. The text comes last, after
// fields of fixed size, so two different requests cannot run together into one key.
const std::string& KeyOf(const TextRequest& r) {
    std::string& k = T().key;
    k.clear();
    auto byte = [](float v) {
        return static_cast<char>(Draw::RoundToInt(Mathf::Clamp01(v) * 255));
    };
    // Fixed-size fields as raw bytes, then the text: built every frame for every text drawn.
    const void* font = r.font && !r.font->fileBytes.empty() ? r.font.get() : nullptr;
    // Line spacing is compared in thousandths: 1.25 becomes 1250. Both flags share one number,
    // bold as 1 and rich text as 2.
    const int32_t fields[5] = {r.size, r.wrapWidth, static_cast<int32_t>(r.align),
                               Draw::RoundToInt(r.lineSpacing * 1000),
                               (r.bold ? 1 : 0) | (r.richText ? 2 : 0)};
    k.append(reinterpret_cast<const char*>(&font), sizeof font);
    k.append(reinterpret_cast<const char*>(fields), sizeof fields);
    k.push_back(byte(r.color.r));
    k.push_back(byte(r.color.g));
    k.push_back(byte(r.color.b));
    k.append(r.text);
    return k;
}

// The layout is not kept, so a text measured first and drawn later is laid out twice, once for
// each stage.
Entry* Lookup(const TextRequest& request, bool render) {
    TextRendererState& t = T();
    Entry& e = t.entries[KeyOf(request)];
    e.lastUsed = Time::FrameCount();
    if (!e.laidOut || (render && !e.rendered)) {
        Layout layout;
        // The new entry stays without a size, so the next request for it tries the font again.
        if (!BuildLayout(request, layout)) return nullptr;
        e.image.width = layout.width;
        e.image.height = layout.height;
        e.image.lines = static_cast<int>(layout.lines.size());
        e.laidOut = true;
        if (render) {
            e.image.picture = Render(layout, request.align);
            e.image.serial = ++t.serials;
            // Set even when the picture came out empty, as for empty text; otherwise it would be
            // built again on every frame.
            e.rendered = true;
            ++t.builds;
        }
    }
    return &e;
}

}  // namespace

// Null when the display is closed or the font cannot be used. The pointer holds until the entry is
// released, since growing an unordered_map does not move its elements.
const TextImage* TextRenderer::Get(const TextRequest& request) {
    if (!Display::IsOpen()) return nullptr;
    T().drawFrame = Time::FrameCount();
    Entry* e = Lookup(request, true);
    return e ? &e->image : nullptr;
}

// Needs no open display and leaves drawFrame alone, but it does renew the entry's last use. An
// unusable font gives a zero size.
Vector2 TextRenderer::Measure(const TextRequest& request) {
    Entry* e = Lookup(request, false);
    if (!e) return {};
    return {static_cast<float>(e->image.width), static_cast<float>(e->image.height)};
}

namespace {

size_t ImageBytes(const TextImage& image) {
    if (!image.picture.image) return 0;
    return static_cast<size_t>(pixman_image_get_stride(image.picture.image)) *
           static_cast<size_t>(pixman_image_get_height(image.picture.image));
}

}  // namespace

// Runs in two passes: first entries idle for too long go, then, if the pictures not on the last
// drawn frame exceed the budget, the oldest of those. Pictures used on that frame or later are not
// touched by the second pass.
void TextRenderer::EndFrame() {
    TextRendererState& t = T();
    const int64_t now = Time::FrameCount();
    size_t unusedBytes = 0;
    for (auto it = t.entries.begin(); it != t.entries.end();) {
        if (now - it->second.lastUsed > kIdleFrames) {
            ReleasePicture(it->second.image);
            it = t.entries.erase(it);
        } else {
            if (it->second.lastUsed < t.drawFrame) unusedBytes += ImageBytes(it->second.image);
            ++it;
        }
    }
    if (unusedBytes <= kUnusedBudget) return;
    // Pictures not on the last frame drawn (a counter's earlier values, a closed window's texts)
    // are kept for a return only within the budget, the most recently drawn first.
    std::vector<std::pair<int64_t, decltype(t.entries)::iterator>> unused;
    // Collecting iterators works because erasing from an unordered_map invalidates only the erased
    // one. Entries without a picture are passed over, as dropping them would free no picture
    // bytes.
    for (auto it = t.entries.begin(); it != t.entries.end(); ++it)
        if (it->second.lastUsed < t.drawFrame && it->second.image.picture.image)
            unused.emplace_back(it->second.lastUsed, it);
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUsed, it] : unused) {
        if (unusedBytes <= kUnusedBudget) break;
        unusedBytes -= ImageBytes(it->second.image);
        ReleasePicture(it->second.image);
        t.entries.erase(it);
    }
}

// Treats the last drawn frame as if it were drawn again now. If it was frame 10 and this is frame
// 15, entries used since 10 are stamped 15, while one from frame 8 goes on ageing. Without this,
// texts still on the screen would grow idle and be released.
void TextRenderer::KeepDrawn() {
    TextRendererState& t = T();
    const int64_t now = Time::FrameCount();
    // Nothing to renew before the first draw, or when a text was already asked for on this frame.
    if (t.drawFrame < 0 || t.drawFrame == now) return;
    for (auto& [key, e] : t.entries)
        if (e.lastUsed >= t.drawFrame) e.lastUsed = now;
    t.drawFrame = now;
}

// While this state lives, an unchanged count means that no cached picture has been released in
// between.
uint64_t TextRenderer::Drops() {
    return T().drops;
}

size_t TextRenderer::PictureBytes() {
    size_t bytes = 0;
    for (const auto& [key, e] : T().entries) bytes += ImageBytes(e.image);
    return bytes;
}

// Pointers handed out by Get end here. The counters go on from where they were.
void TextRenderer::Clear() {
    TextRendererState& t = T();
    for (auto& [key, e] : t.entries) ReleasePicture(e.image);
    t.entries.clear();
}

// Counts pictures built, not layouts made for measuring.
uint64_t TextRenderer::BuildCount() {
    return T().builds;
}

// Includes entries that were measured but never drawn.
size_t TextRenderer::CacheSize() {
    return T().entries.size();
}

}  // namespace Engine
