/*
 * Checks how rich text is split into runs, stripped of tags or kept as it stands. The splitting is
 * driven by a table: each row pairs a text with the runs expected from it, and one parameterised
 * test compares them whole, in order. Two plain tests cover the stripping and the untouched text.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr Color kBase{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

// The defaults equal the base style the Parse test passes in, so a row names only what its tags
// change.
TextRun Run(const char* text, Color color = kBase, int size = 20, bool bold = false,
            bool tagged = false, bool italic = false) {
    TextRun r;
    r.text = text;
    r.color = color;
    r.size = size;
    r.bold = bold;
    r.italic = italic;
    // Set in the rows where a tag gives the colour; the base colour leaves it false.
    r.colorTagged = tagged;
    return r;
}

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, Parse) {
    const Case& c = GetParam();
    // The row's own name is printed on failure, with its spaces intact.
    EXPECT_EQ(RichText::Parse(c.text, kBase, 20, false), c.runs) << c.name;
}

// A close ends only its own style: in the crossed row, "a" is bold at 30, then "b" stays at 30
// without bold. Tags that are malformed or have nothing to close are expected back as text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"plain", "你好 world", {Run("你好 world")}}, Case{"empty", "", {}},
        Case{"colour",
             "a<color=#FF0000>b</color>c",
             {Run("a"), Run("b", kRed, 20, false, true), Run("c")}},
        Case{"colour with alpha",
             "<color=#00ff0080>x</color>",
             {Run("x", Color::FromRGBA32(0x00FF0080), 20, false, true)}},
        Case{"size and bold",
             "<size=40>big</size><b>bold</b>",
             {Run("big", kBase, 40), Run("bold", kBase, 20, true)}},
        Case{"nested",
             "<b>a<size=30>b<color=#FF0000>c</color></size>d</b>",
             {Run("a", kBase, 20, true), Run("b", kBase, 30, true), Run("c", kRed, 30, true, true),
              Run("d", kBase, 20, true)}},
        Case{"same tag nested",
             "<size=30>a<size=10>b</size>c</size>",
             {Run("a", kBase, 30), Run("b", kBase, 10), Run("c", kBase, 30)}},
        Case{"unclosed tag runs to the end", "<b>bold", {Run("bold", kBase, 20, true)}},
        Case{"stray close is text", "x</b>y", {Run("x</b>y")}},
        Case{"crossed tags close their own style",
             "<b><size=30>a</b>b</size>",
             {Run("a", kBase, 30, true), Run("b", kBase, 30)}},
        Case{"named colour",
             "<color=yellow>r</color>",
             {Run("r", Color(1, 1, 0, 1), 20, false, true)}},
        Case{"short hex is text", "<color=#F00>r</color>", {Run("<color=#F00>r</color>")}},
        Case{"zero size is text", "<size=0>z</size>", {Run("<size=0>z</size>")}},
        Case{"not a tag", "a < b > c", {Run("a < b > c")}},
        Case{"open bracket before a tag", "<<b>x</b>", {Run("<"), Run("x", kBase, 20, true)}},
        Case{"italic", "<i>x</i>", {Run("x", kBase, 20, false, false, true)}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "size and bold" becomes
        // "size_and_bold". Names must still differ after this.
        std::string n = info.param.name;
        // The cast matters because isalnum is undefined for negative char values other than EOF.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RichText, StripTagsKeepsWhatIsShownAsText) {
    // The unknown tag <x> survives, as Parse would show it.
    EXPECT_EQ(RichText::StripTags("<color=#FFFFFF>领取</color><b>100</b>元 <x>"), "领取100元 <x>");
    EXPECT_EQ(RichText::StripTags("x</b>y"), "x</b>y");
}

TEST(RichText, PlainKeepsTags) {
    auto runs = RichText::Plain("<b>x</b>", kBase, 12, false);
    // Stops the test here on a wrong count, before runs[0] could read past an empty vector.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
}

}  // namespace
}  // namespace Engine
