/*
 * Turns a text and a starting style into styled runs, leaving the reading of tags to Text, so
 * Parse and StripTags follow one set of tag rules.
 */
#include "engine/render/RichText.h"

namespace Engine {

namespace {
TextRun Base(Color color, int size, bool bold) {
    TextRun r;
    r.color = color;
    r.size = size;
    r.bold = bold;
    return r;
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color color, int size, bool bold) {
    std::vector<TextRun> runs = Text::ParseRichText(text, Base(color, size, bold));
    // Empty runs go, so an empty text gives no runs.
    std::erase_if(runs, [](const TextRun& r) { return r.text.empty(); });
    return runs;
}

std::vector<TextRun> RichText::Plain(std::string_view text, Color color, int size, bool bold) {
    // Otherwise an empty text would give one empty run.
    if (text.empty()) return {};
    TextRun r = Base(color, size, bold);
    r.text = std::string(text);
    return {r};
}

std::string RichText::StripTags(std::string_view text) {
    return Text::StripRichText(text);
}

}  // namespace Engine
