/*
 * Turns a string with optional style tags into positioned lines of styled runs. WalkRich cuts the
 * string into plain pieces and recognised tags, and parsing, stripping and prefixing are all built
 * on it. LayoutIn decodes the runs into glyphs, wraps them and regroups them into lines measured
 * from zero; Layout then shifts these into the rectangle by alignment. Widths and heights come
 * from TextMetrics, whose functions live in the engine context and can be replaced, so a layout
 * depends on what is installed when it is made.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/EngineContextState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace Engine {

// ---- metrics ----

struct TextMetricsState {
    TextMetrics::AdvanceFn advance;
    TextMetrics::LineHeightFn lineHeight;
};
ENGINE_CONTEXT_STATE(TextMetricsState);

namespace {
TextMetricsState& M() {
    return *Context().textMetrics;
}

// Characters in these ranges take a full em in the built-in metrics, and a line may break after
// any of them without a space.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}
}  // namespace

void TextMetrics::Set(AdvanceFn advance, LineHeightFn lineHeight) {
    M() = {std::move(advance), std::move(lineHeight)};
}

void TextMetrics::Reset() {
    // Empty functions bring back the built-in estimates used below.
    M() = {};
}

float TextMetrics::Advance(const Font* font, int size, bool bold, bool italic, char32_t cp) {
    if (M().advance) return M().advance(font, size, bold, italic, cp);
    if (cp == '\n') return 0;
    // The estimates depend on size alone, not on font or style: at size 20 a wide character takes
    // 20, an ASCII one 10 and any other 12.
    if (IsWide(cp)) return static_cast<float>(size);
    return cp < 0x80 ? size * 0.5f : size * 0.6f;
}

float TextMetrics::LineHeight(const Font* font, int size) {
    if (M().lineHeight) return M().lineHeight(font, size);
    return size * 1.15f;
}

// ---- rich text ----

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseColor(std::string_view v, Color& out) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if ((hex.size() != 6 && hex.size() != 8) ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return false;
        // Six or eight checked hex digits always fit 32 bits, so the conversion cannot throw.
        uint32_t x = static_cast<uint32_t>(std::stoul(std::string(hex), nullptr, 16));
        // Without alpha digits the colour is opaque: #FF0000 becomes 0xFF0000FF.
        if (hex.size() == 6) x = (x << 8) | 0xFF;
        out = Color::FromRGBA32(x);
        return true;
    }
    static const std::pair<const char*, uint32_t> kNames[] = {
        {"black", 0x000000FF},   {"blue", 0x0000FFFF},      {"brown", 0xA52A2AFF},
        {"cyan", 0x00FFFFFF},    {"aqua", 0x00FFFFFF},      {"darkblue", 0x0000A0FF},
        {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},     {"grey", 0x808080FF},
        {"gray", 0x808080FF},    {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
        {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},    {"navy", 0x000080FF},
        {"olive", 0x808000FF},   {"orange", 0xFFA500FF},    {"purple", 0x800080FF},
        {"red", 0xFF0000FF},     {"silver", 0xC0C0C0FF},    {"teal", 0x008080FF},
        {"white", 0xFFFFFFFF},   {"yellow", 0xFFFF00FF}};
    std::string name = Lower(v);
    for (const auto& [n, rgba] : kNames) {
        if (name == n) {
            out = Color::FromRGBA32(rgba);
            return true;
        }
    }
    return false;
}

bool ParseSize(std::string_view v, int& out) {
    v = Unquote(v);
    // Four digits at most keep std::stoi from overflowing; signs, spaces and units are refused.
    // Zero passes here but is turned down by the return below.
    if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    out = std::stoi(std::string(v));
    return out > 0;
}

// Walks a rich text, calling `text` for plain stretches in the current style and `onTag` for
// each tag it understood.
template <class F, class G>
void WalkRich(std::string_view s, const TextRun& base, F&& text, G&& onTag) {
    // Colours and sizes nest, so closing a tag brings back the one around it. Each kind has its
    // own stack or counter, so tags of different kinds may overlap.
    std::vector<Color> colors;
    std::vector<int> sizes;
    // A bold or italic base counts as one level that closing tags cannot remove; a stray closing
    // tag is then shown as text.
    int bold = base.bold ? 1 : 0, italic = base.italic ? 1 : 0;
    auto style = [&] {
        TextRun r;
        r.color = colors.empty() ? base.color : colors.back();
        r.size = sizes.empty() ? base.size : sizes.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        r.colorTagged = !colors.empty();
        return r;
    };
    // `plain` marks where the text not yet handed out begins.
    size_t i = 0, plain = 0;
    auto flush = [&](size_t end) {
        if (end > plain) text(s.substr(plain, end - plain), style());
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        size_t close = s.find('>', i + 1);
        size_t nextOpen = s.find('<', i + 1);
        // A '<' that is never closed, or that meets another '<' before its '>', is ordinary text.
        // In "a < b <i>c</i>" the first one is printed and the tag after it still works.
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        std::string_view tag = s.substr(i + 1, close - i - 1);
        std::string lower = Lower(tag);
        bool known = true;
        // Must come before the tag is applied, because style() reads the stacks and the text so
        // far belongs to the old style.
        flush(i);
        Color c;
        int size = 0;
        if (lower == "b") {
            ++bold;
        } else if (lower == "/b" && bold > (base.bold ? 1 : 0)) {
            --bold;
        } else if (lower == "i") {
            ++italic;
        } else if (lower == "/i" && italic > (base.italic ? 1 : 0)) {
            --italic;
        } else if (lower.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
            colors.push_back(c);
        } else if (lower == "/color" && !colors.empty()) {
            colors.pop_back();
        } else if (lower.rfind("size=", 0) == 0 && ParseSize(tag.substr(5), size)) {
            sizes.push_back(size);
        } else if (lower == "/size" && !sizes.empty()) {
            sizes.pop_back();
        } else {
            known = false;
        }
        if (known) {
            onTag(s.substr(i, close - i + 1));
            i = close + 1;
            plain = i;
        } else {
            // The text before it has already gone out, so the next piece starts at this '<'. Only
            // one character is skipped, and the rest of the unknown tag is read as plain text.
            plain = i;  // shown as written
            ++i;
        }
    }
    flush(s.size());
}

}  // namespace

std::vector<TextRun> Text::ParseRichText(std::string_view s, const TextRun& base) {
    std::vector<TextRun> runs;
    WalkRich(
        s, base,
        [&](std::string_view piece, const TextRun& style) {
            // Joins neighbours of equal style, which arise when an unknown tag splits the text or
            // a tag changes nothing.
            if (!runs.empty() && runs.back().SameStyle(style)) {
                runs.back().text += piece;
                return;
            }
            TextRun r = style;
            r.text = std::string(piece);
            runs.push_back(std::move(r));
        },
        [](std::string_view) {});
    return runs;
}

std::string Text::StripRichText(std::string_view s) {
    std::string out;
    WalkRich(
        s, TextRun{}, [&](std::string_view piece, const TextRun&) { out += piece; },
        [](std::string_view) {});
    return out;
}

std::string Text::RichTextPrefix(std::string_view s, size_t count) {
    std::string out;
    size_t shown = 0;
    int open = 0;
    WalkRich(
        s, TextRun{},
        [&](std::string_view piece, const TextRun&) {
            if (shown >= count) return;
            // The limit counts characters, not bytes, so the cut is turned into a byte offset and
            // never falls inside a multi-byte character.
            size_t n = Utf8::Length(piece);
            size_t take = std::min(n, count - shown);
            out += piece.substr(0, Utf8::OffsetOf(piece, take));
            shown += take;
        },
        [&](std::string_view tag) {
            // Tags opened before the cut are kept, with their closing tags.
            bool closing = tag.size() > 1 && tag[1] == '/';
            if (closing && open > 0) {
                out += tag;
                --open;
            } else if (!closing && shown < count) {
                out += tag;
                ++open;
            }
        });
    return out;
}

// ---- the component ----

Text::Text() {
    SetColor({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1});
}

TextRun Text::BaseStyle() const {
    TextRun r;
    r.color = GetColor();
    r.size = m_fontSize;
    r.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    r.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    return r;
}

std::vector<TextRun> Text::Runs() const {
    TextRun base = BaseStyle();
    if (m_richText) return ParseRichText(m_text, base);
    // Empty text has no runs at all; LayoutIn still makes one empty line of it.
    if (m_text.empty()) return {};
    base.text = m_text;
    return {base};
}

namespace {

// The style is kept as an index, so wrapping can move glyphs between lines freely and the runs are
// rebuilt afterwards.
struct Glyph {
    char32_t cp;
    size_t run;  // index into the runs
    float advance;
};

bool BreaksAfter(char32_t cp) {
    return cp == ' ' || cp == '\t' || IsWide(cp);
}

}  // namespace

TextLayout Text::LayoutIn(float width, float height, bool wrap, bool truncate) const {
    std::vector<TextRun> runs = Runs();
    const Font* font = m_font.get();
    // Starting with one line gives empty text the height of a line, and a line break at the end
    // adds an empty line.
    std::vector<std::vector<Glyph>> lines(1);
    for (size_t r = 0; r < runs.size(); ++r) {
        for (char32_t cp : Utf8::Decode(runs[r].text)) {
            if (cp == '\r') continue;
            if (cp == '\n') {
                lines.emplace_back();
                continue;
            }
            lines.back().push_back(
                {cp, r,
                 TextMetrics::Advance(font, runs[r].size, runs[r].bold, runs[r].italic, cp)});
        }
    }
    // Wrap: break after a space or a wide character, or anywhere when a word fills the line.
    if (wrap && width > 0) {
        std::vector<std::vector<Glyph>> wrapped;
        for (auto& line : lines) {
            std::vector<Glyph> current;
            float w = 0;
            size_t lastBreak = 0;  // glyphs before this index can end a line
            for (const Glyph& g : line) {
                // A space never starts a new line; it may hang over the edge. The check for an
                // empty line lets a glyph wider than the whole width stand alone instead of
                // producing blank lines.
                if (!current.empty() && w + g.advance > width && g.cp != ' ') {
                    // With glyphs 10 wide and a width of 60, "aaa bbb" overflows at the last b.
                    // The cut falls after the space, "aaa" ends the line, and "bb" moves down to
                    // be joined by the last b.
                    size_t cut = lastBreak > 0 ? lastBreak : current.size();
                    std::vector<Glyph> rest(current.begin() + static_cast<ptrdiff_t>(cut),
                                            current.end());
                    // Spaces at the break are dropped from both sides, so they count neither in
                    // the width used for alignment nor as an indent.
                    current.resize(cut);
                    while (!current.empty() && current.back().cp == ' ') current.pop_back();
                    wrapped.push_back(std::move(current));
                    while (!rest.empty() && rest.front().cp == ' ') rest.erase(rest.begin());
                    current = std::move(rest);
                    // Width and break position described the old line, so both are worked out
                    // again for the glyphs carried over.
                    w = 0;
                    lastBreak = 0;
                    for (size_t k = 0; k < current.size(); ++k) {
                        w += current[k].advance;
                        if (BreaksAfter(current[k].cp)) lastBreak = k + 1;
                    }
                }
                current.push_back(g);
                w += g.advance;
                if (BreaksAfter(g.cp)) lastBreak = current.size();
            }
            wrapped.push_back(std::move(current));
        }
        lines = std::move(wrapped);
    }

    TextLayout out;
    float lineGap = m_lineSpacing > 0 ? m_lineSpacing : 1;
    for (const auto& glyphs : lines) {
        TextLine line;
        // The component's own size is the minimum, so empty lines have a height and small tagged
        // text does not pull lines together; one larger run raises its whole line.
        float lh = TextMetrics::LineHeight(font, m_fontSize);
        float x = 0;
        for (const Glyph& g : glyphs) {
            const TextRun& style = runs[g.run];
            lh = std::max(lh, TextMetrics::LineHeight(font, style.size));
            if (line.runs.empty() || !line.runs.back().SameStyle(style)) {
                TextLayoutRun piece;
                static_cast<TextRun&>(piece) = style;
                // The assignment also copied the run's whole text, while this piece collects only
                // the glyphs that fell on this line.
                piece.text.clear();
                // Counted from the start of the line for now; Layout adds the left edge.
                piece.x = x;
                line.runs.push_back(std::move(piece));
            }
            Utf8::Append(line.runs.back().text, g.cp);
            line.runs.back().width += g.advance;
            x += g.advance;
        }
        line.width = x;
        line.height = lh * lineGap;
        // Whole lines are dropped from the first that does not fit: at 23 each, a height of 50
        // keeps two. The small margin absorbs rounding, and a height of zero sets no limit.
        if (truncate && height > 0 && out.height + line.height > height + 0.001f) break;
        out.height += line.height;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
    }
    return out;
}

TextLayout Text::Layout() const {
    const RectTransform* rt = GetRectTransform();
    struct Rect r = rt ? rt->GetRect() : Rect{};
    TextLayout layout =
        LayoutIn(r.width, r.height, m_horizontalOverflow == HorizontalWrapMode::Wrap,
                 m_verticalOverflow == VerticalWrapMode::Truncate);
    int a = static_cast<int>(m_alignment);
    // The alignment values run row by row, three columns each: 4 is column 1 of row 1, the centre.
    int column = a % 3, row = a / 3;
    // Y grows upwards, so lines start at the top and go down. In a rectangle from -50 to 50, a
    // text 46 high starts at 50, 23 or -4 for the three rows.
    float top = r.yMax();
    if (row == 1) top = r.yMax() - (r.height - layout.height) / 2;
    if (row == 2) top = r.yMin() + layout.height;
    for (TextLine& line : layout.lines) {
        float left = r.xMin();
        if (column == 1) left = r.xMin() + (r.width - line.width) / 2;
        if (column == 2) left = r.xMax() - line.width;
        for (TextLayoutRun& run : line.runs) run.x += left;
        line.top = top;
        top -= line.height;
    }
    return layout;
}

float Text::PreferredWidth() const {
    // Without wrapping, lines end only at written breaks, so this is the width of the longest one.
    return LayoutIn(0, 0, false, false).width;
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    // The height depends on the rectangle's present width, so the width must be settled before
    // this is asked.
    float w = rt ? rt->GetRect().width : 0;
    return LayoutIn(w, 0, m_horizontalOverflow == HorizontalWrapMode::Wrap, false).height;
}

void Text::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar.Value("text", m_text);
    ar.Value("font", m_font);
    ar.Value("fontSize", m_fontSize);
    ar.Value("fontStyle", m_fontStyle);
    ar.Value("lineSpacing", m_lineSpacing);
    ar.Value("supportRichText", m_richText);
    ar.Value("alignment", m_alignment);
    ar.Value("horizontalOverflow", m_horizontalOverflow);
    ar.Value("verticalOverflow", m_verticalOverflow);
    // Loaded data can hold a size of zero or less, which would give glyphs and lines no extent in
    // the built-in metrics.
    if (ar.IsReading() && m_fontSize < 1) m_fontSize = 1;
}

}  // namespace Engine
