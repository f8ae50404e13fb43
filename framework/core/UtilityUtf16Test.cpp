#include "framework/core/UtilityUtf16.h"

#include <gtest/gtest.h>

namespace Pellimorne::Framework::Utility {
namespace {

TEST(UtilityUtf16, CodeUnitsOfUtf8Texts) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},                // é
        {"红包券", u"红包券"},                  // three BMP characters
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // one astral character, two code units
        {"a\xFF"
         "b",
         u"a\xFFFD"
         "b"},                                    // a stray byte
        {"\xE7\xBA", u"\xFFFD"},                  // a truncated sequence
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},  // an encoded surrogate is not valid UTF-8
        {"\xC0\xAF", u"\xFFFD\xFFFD"},            // an overlong form
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16::Length(c.utf8), c.utf16.size()) << c.utf8;
    }
}

TEST(UtilityUtf16, BackToUtf8AndSubstrings) {
    EXPECT_EQ(Utf16::ToUtf8(u"红包\xD83D\xDE00"), "红包\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, char16_t(0xD800))),
              "\xEF\xBF\xBD");  // lone surrogate
    EXPECT_EQ(Utf16::Substring("恭喜玩家abc", 2, 3), "玩家a");
    EXPECT_EQ(Utf16::Substring("abc", 5, 1), "");
    EXPECT_EQ(Utf16::Substring("abc", 1), "bc");
}

TEST(UtilityUtf16, ForEachCodeUnitVisitsInOrder) {
    std::u16string seen;
    Utf16::ForEachCodeUnit("a\xF0\x9F\x98\x80z", [&](char16_t c) { seen += c; });
    EXPECT_EQ(seen, u"a\xD83D\xDE00z");
}

}  // namespace
}  // namespace Pellimorne::Framework::Utility
