#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Pellimorne::Framework::Utility {

// Texts are UTF-8 everywhere; these helpers give the UTF-16 view where an algorithm counts, cuts
// or hashes code units as the game's stored data expects. Malformed UTF-8 reads as U+FFFD per
// bad sequence; a lone surrogate writes as U+FFFD.
class Utf16 {
public:
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    // Number of UTF-16 code units of the text.
    static size_t Length(std::string_view utf8);
    // The code units [start, start + length) of the text, clamped to its end, back as UTF-8.
    static std::string Substring(std::string_view utf8, size_t start,
                                 size_t length = std::u16string::npos);
    static void AppendUtf8(std::string& out, char32_t codePoint);

    // Calls visit(char16_t) for every code unit of the text, without allocating.
    template <class Visit>
    static void ForEachCodeUnit(std::string_view utf8, Visit&& visit) {
        size_t i = 0;
        while (i < utf8.size()) {
            char32_t cp = Decode(utf8, i);
            if (cp >= 0x10000) {
                cp -= 0x10000;
                visit(static_cast<char16_t>(0xD800 + (cp >> 10)));
                visit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            } else {
                visit(static_cast<char16_t>(cp));
            }
        }
    }

    // Reads one code point at `index` and moves past it (U+FFFD for a malformed sequence).
    static char32_t Decode(std::string_view utf8, size_t& index);
};

}  // namespace Pellimorne::Framework::Utility
