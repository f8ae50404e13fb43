#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace Engine {

// The rich-text tags of UI texts as the renderer draws them: the same reading as the UI text's
// layout (Text::ParseRichText), so what is measured is what is drawn.
class RichText {
public:
    // Splits text into runs (adjacent runs of the same style are merged; no empty runs).
    static std::vector<TextRun> Parse(std::string_view text, Color color, int size, bool bold);
    // The same text as one run, tags and all.
    static std::vector<TextRun> Plain(std::string_view text, Color color, int size, bool bold);
    // The text without its tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace Engine
