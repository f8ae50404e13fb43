/*
 * Gives single lines of a text their own horizontal alignment by shifting finished vertices.
 * ModifyMesh re-reads the text, takes the tags and their positions from StripAlignTags, and hands
 * them with the rectangle's width to ApplyAlignment, which edits the stream in place. The line
 * starts passed in must count characters of the stripped text, because the tag positions do too.
 */
#include "framework/ui/TextPro.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace Pellimorne::Framework::UI {

namespace {

bool At(const std::u32string& text, size_t i, std::string_view tag) {
    const std::u32string t = Engine::Utf8::Decode(tag);
    return text.compare(i, t.size(), t) == 0;
}

}  // namespace

std::string TextPro::StripAlignTags(std::string_view source, std::vector<AlignData>& tags) {
    std::u32string text = Engine::Utf8::Decode(source);
    struct Tag {
        std::string_view s;
        AlignType type;
    };
    const Tag known[] = {{alignRightString, AlignType::Right},
                         {alignLeftString, AlignType::Left},
                         {alignCenterString, AlignType::Center}};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'<') continue;
        for (const Tag& t : known) {
            const size_t length = Engine::Utf8::Length(t.s);
            // Only a tag that something follows.
            if (i + length >= text.size() || !At(text, i, t.s)) continue;
            AlignData data;
            data.alignType = t.type;
            // Earlier tags are already erased, so the index counts in the stripped text: in
            // ab<align="right">cd it is 2.
            data.startCharIndex = static_cast<int32_t>(i);
            tags.push_back(data);
            text.erase(i, length);
            // At i = 0 this wraps around, and the loop's ++i brings it back to 0, so adjacent tags
            // are all found.
            --i;  // look at what moved into this place
            break;
        }
    }
    return Engine::Utf8::Encode(text);
}

void TextPro::ApplyAlignment(UIVertexList& stream, std::vector<AlignData> tags,
                             const std::vector<int32_t>& lineStarts, int32_t visibleCount,
                             float width) {
    if (lineStarts.empty()) return;
    std::vector<AlignData> kept;
    for (AlignData tag : tags) {
        int32_t line = 0;
        for (size_t l = 0; l < lineStarts.size(); ++l)
            if (lineStarts[l] <= tag.startCharIndex) line = static_cast<int32_t>(l);
        const bool last = line + 1 == static_cast<int32_t>(lineStarts.size());
        tag.lineIndex = line;
        tag.lineStartCharIndex = lineStarts[static_cast<size_t>(line)];
        tag.lineEndCharIndex = last ? visibleCount : lineStarts[static_cast<size_t>(line) + 1] - 1;
        if (last && tag.startCharIndex >= visibleCount) continue;
        bool taken = false;
        // The first tag on a line decides; later ones on that line are dropped.
        for (const AlignData& k : kept) taken = taken || k.lineIndex == line;
        if (!taken) kept.push_back(tag);
    }
    const int32_t vertexCount = static_cast<int32_t>(stream.size());
    for (const AlignData& tag : kept) {
        const int32_t begin = 6 * tag.lineStartCharIndex;
        const int32_t end = 6 * tag.lineEndCharIndex;
        // The last character's right edge is corner 2 of its quad, 3 vertices before the end.
        if (tag.lineEndCharIndex > visibleCount || begin < 0 || end - 3 < 0 ||
            end - 3 >= vertexCount || begin >= vertexCount)
            continue;
        // For characters 0 to 2, end is 18 and vertex 15 is the fourth of the last quad.
        const float right = stream[static_cast<size_t>(end - 3)].position.x;
        const float left = stream[static_cast<size_t>(begin)].position.x;
        float shift = 0;
        // Positions are measured from the rectangle's middle. With width 200 and a line from -100
        // to -40, Right shifts by 140, Left by 0 and Center by 70.
        switch (tag.alignType) {
            case AlignType::Right:
                shift = width / 2 - right;
                break;
            case AlignType::Left:
                shift = -width / 2 - left;
                break;
            // The line's middle onto the rectangle's middle.
            case AlignType::Center:
                shift = -(right + left) / 2;
                break;
        }
        for (int32_t v = begin; v < end && v < vertexCount; ++v)
            stream[static_cast<size_t>(v)].position.x += shift;
    }
}

void TextPro::ModifyMesh(UIVertexList& stream, const std::vector<int32_t>& lineStarts,
                         int32_t visibleCount) const {
    if (!SupportRichText()) return;
    std::vector<AlignData> tags;
    StripAlignTags(GetText(), tags);
    auto* rect = dynamic_cast<Engine::RectTransform*>(GetTransform());
    // Without a RectTransform the width is 0, so Right and Left align to x = 0.
    const float width = rect != nullptr ? rect->GetRect().width : 0;
    ApplyAlignment(stream, std::move(tags), lineStarts, visibleCount, width);
}

}  // namespace Pellimorne::Framework::UI
