#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {

// One stretch of text in one style.
struct TextRun {
    std::string text;  // UTF-8
    Color color;
    int size = 0;
    bool bold = false;
    bool colorTagged = false;  // the colour came from a tag (it keeps its own alpha)
    bool operator==(const TextRun&) const = default;
};

// The rich-text tags of UI texts: <color=#RRGGBB>, <color=#RRGGBBAA>, <size=N> and <b>, each
// closed by its end tag, nested in any depth. A tag that is not well formed, or that has no
// partner in the right place, is shown as the text it is.
class RichText {
public:
    // Splits text into runs (adjacent runs of the same style are merged; no empty runs).
    static std::vector<TextRun> Parse(std::string_view text, Color color, int size, bool bold);
    // The same text as one run, tags and all.
    static std::vector<TextRun> Plain(std::string_view text, Color color, int size, bool bold);
    // The text without its well-formed tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace Engine
