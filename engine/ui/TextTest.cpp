/*
 * Checks rich-text parsing, line layout and UTF-8 decoding against results worked out by hand. The
 * parsing and decoding tests call static functions on plain strings, while layout needs a Text
 * component in a scene rectangle. The layout numbers rest on the estimated glyph sizes, which all
 * texts share, so metrics installed there are reset before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/Utf8.h"

using namespace Engine;

namespace {

TEST(TextTest, RichTextTagsStyleRunsAndUnknownTagsShowAsWritten) {
    TextRun base;
    base.size = 30;
    auto runs = Text::ParseRichText(
        "恭喜玩家<color=#FF384B>张三</color>成功提现<b><size=40>5</size></b>元<x>", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "恭喜玩家");
    EXPECT_EQ(runs[1].text, "张三");
    EXPECT_EQ(runs[1].color, Color::FromRGBA32(0xFF384BFF));
    EXPECT_EQ(runs[2].text, "成功提现");
    EXPECT_EQ(runs[3].text, "5");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].size, 40);
    EXPECT_EQ(runs[4].text, "元<x>");
    EXPECT_EQ(runs[4].size, 30);

    // Nothing is open for </b> to close, the colour name is unknown and size 0 is rejected, so all
    // three tags stay in the text.
    EXPECT_EQ(Text::StripRichText("a</b><color=nope>b<size=0>c"), "a</b><color=nope>b<size=0>c");
    EXPECT_EQ(Text::StripRichText("<color=red>a<b>b"), "ab");  // left open: applies to the rest
    EXPECT_EQ(Text::RichTextPrefix("<b>ab</b><i>c</i>", 1), "<b>a</b>");
}

TEST(TextTest, LayoutWrapsAlignsAndTruncatesInItsRectangle) {
    Testing::UiTestScene ui;
    auto* text = ui.Node("Txt", {540, 960}, {100, 60})->AddComponent<Text>();
    text->SetFontSize(20);  // estimate: 10 per ASCII character, 20 per CJK character, 23 per line
    text->SetText("aaaa bbbb cc\n好好好好好好");
    text->SetAlignment(TextAnchor::UpperRight);
    TextLayout layout = text->Layout();
    ASSERT_EQ(layout.lines.size(), 2u);  // the third line does not fit 60 high
    EXPECT_EQ(layout.lines[0].runs[0].text, "aaaa bbbb");
    EXPECT_FLOAT_EQ(layout.lines[0].width, 90);
    EXPECT_FLOAT_EQ(layout.lines[0].runs[0].x, 50 - 90);
    EXPECT_FLOAT_EQ(layout.lines[0].top, 30);
    EXPECT_EQ(layout.lines[1].runs[0].text, "cc");

    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    text->SetAlignment(TextAnchor::MiddleCenter);
    layout = text->Layout();
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(layout.lines[2].runs[0].text, "好好好好好");
    EXPECT_EQ(layout.lines[3].runs[0].text, "好");
    EXPECT_FLOAT_EQ(layout.lines[3].runs[0].x, -10);
    // Four lines of 23 make 92; centred on y = 0 they start at 46, above the rectangle's own top
    // at 30.
    EXPECT_NEAR(layout.lines[0].top, 4 * 23 / 2.0f, 1e-3);
    // Unwrapped, both paragraphs measure 120: twelve characters of 10 and six of 20.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 120);

    TextMetrics::Set([](const Font*, int size, bool, bool, char32_t) { return size * 1.0f; },
                     [](const Font*, int size) { return size * 2.0f; });
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 240);
    TextMetrics::Reset();
}

TEST(Utf8Test, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("a\xC3\xA9\xE5\xA5\xBD"), (std::u32string{U'a', 0xE9, 0x597D}));
    // FF cannot start a sequence and C3 lacks its second byte, so each gives one replacement.
    EXPECT_EQ(Utf8::Decode("\xFF\xC3"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), (std::u32string{0xFFFD}));  // overlong
    EXPECT_EQ(Utf8::Encode(U"好a"), "好a");
    EXPECT_EQ(Utf8::Length("好a"), 2u);
    EXPECT_EQ(Utf8::OffsetOf("好a", 1), 3u);
}

}  // namespace
