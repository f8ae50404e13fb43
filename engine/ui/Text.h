#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/SceneChanges.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A stretch of text in one style.
struct TextRun {
    std::string text;
    Color color;
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool colorTagged = false;  // the colour came from a tag (it keeps its own alpha when drawn)
    bool SameStyle(const TextRun& o) const {
        return color == o.color && size == o.size && bold == o.bold && italic == o.italic &&
               colorTagged == o.colorTagged;
    }
    bool operator==(const TextRun&) const = default;
};

// A run placed on a line: x from the text rectangle's left edge, in the text's own units.
struct TextLayoutRun : TextRun {
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextLayoutRun> runs;
    float top = 0;  // y of the line's top edge in the text's own space (y up)
    float width = 0;
    float height = 0;
};

// The lines of a text as laid out in its rectangle.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
};

// Glyph sizes for layout. Until the renderer installs real font metrics, an estimate is used:
// half the font size for ASCII, the full size for wide (CJK) characters.
class TextMetrics {
public:
    using AdvanceFn = std::function<float(const Font* font, int size, bool bold, bool italic,
                                          char32_t codePoint)>;
    using LineHeightFn = std::function<float(const Font* font, int size)>;
    static void Set(AdvanceFn advance, LineHeightFn lineHeight);
    static void Reset();
    static float Advance(const Font* font, int size, bool bold, bool italic, char32_t codePoint);
    static float LineHeight(const Font* font, int size);
};

// UTF-8 text in a rectangle, with the rich-text tags <b>, <i>, <size=N> and <color=#RRGGBB[AA]>
// (or a colour name) when rich text is on. A tag that is not understood shows as written; one left
// open applies to the rest of the text.
class Text : public Graphic {
    PELLI_COMPONENT(Text, "Engine.Text")
public:
    Text();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { SceneChanges::Set(m_text, std::move(text)); }
    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    void SetFont(std::shared_ptr<Font> font) { SceneChanges::Set(m_font, std::move(font)); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { SceneChanges::Set(m_fontSize, size < 1 ? 1 : size); }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle s) { SceneChanges::Set(m_fontStyle, s); }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { SceneChanges::Set(m_lineSpacing, s); }
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool v) { SceneChanges::Set(m_richText, v); }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { SceneChanges::Set(m_alignment, a); }
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { SceneChanges::Set(m_horizontalOverflow, m); }
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { SceneChanges::Set(m_verticalOverflow, m); }

    // The text split into styled runs (tags removed when rich text is on).
    std::vector<TextRun> Runs() const;
    // The runs placed in the rectangle, wrapped and aligned.
    TextLayout Layout() const;
    // The size the text wants: its widest line unwrapped, and its height wrapped to the width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    static std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base);
    // The text with its rich-text tags removed.
    static std::string StripRichText(std::string_view text);
    // The first `count` characters of a rich text, with the tags opened before the cut and their
    // closing tags (tags count as no characters).
    static std::string RichTextPrefix(std::string_view text, size_t count);

    void Serialize(Archive& ar) override;

private:
    TextRun BaseStyle() const;
    TextLayout LayoutIn(float width, float height, bool wrap, bool truncate) const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1;
    bool m_richText = true;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace Engine
