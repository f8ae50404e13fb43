#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/ui/UIVertex.h"

namespace Pellimorne::Framework::UI {

enum class AlignType : int32_t { Right = 0, Left = 1, Center = 2 };

struct AlignData {
    AlignType alignType = AlignType::Left;
    int32_t startCharIndex = 0;
    int32_t lineEndCharIndex = 0;
    int32_t lineStartCharIndex = 0;
    int32_t lineIndex = 0;
};

// A text whose lines may carry their own alignment tag (<align="right">, "left", "center").
// Character indexes count code points; the mesh is a triangle stream of 6 vertices a character.
class TextPro : public Engine::Text {
    PELLI_COMPONENT(TextPro, "Pellimorne.Framework.UI.TextPro")
public:
    static constexpr std::string_view alignRightString = "<align=\"right\">";
    static constexpr std::string_view alignLeftString = "<align=\"left\">";
    static constexpr std::string_view alignCenterString = "<align=\"center\">";

    // The text without its tags (a tag with nothing after it stays), and the tags found.
    static std::string StripAlignTags(std::string_view text, std::vector<AlignData>& tags);
    // Moves each tagged line of the stream: lineStarts holds the first character of every laid-out
    // line, visibleCount the characters with vertices, width the rectangle's width.
    static void ApplyAlignment(UIVertexList& stream, std::vector<AlignData> tags,
                               const std::vector<int32_t>& lineStarts, int32_t visibleCount,
                               float width);
    // The whole build for this text: without rich text the mesh is left as built.
    void ModifyMesh(UIVertexList& stream, const std::vector<int32_t>& lineStarts,
                    int32_t visibleCount) const;
};

}  // namespace Pellimorne::Framework::UI
