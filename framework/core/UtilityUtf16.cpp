/*
 * Converts between UTF-8 and UTF-16 and replaces malformed input with U+FFFD instead of failing.
 * Reading UTF-8 goes through Decode, which ForEachCodeUnit calls in a loop; FromUtf8 and Length
 * differ only in what they do with each unit. Writing goes through AppendUtf8, and Substring
 * chains both directions.
 */
#include "framework/core/UtilityUtf16.h"

namespace Pellimorne::Framework::Utility {

// The caller must ensure i < s.size(), as the first byte is read unchecked. Each path moves i
// forward by at least one, which is what ends the loop in ForEachCodeUnit.
char32_t Utf16::Decode(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int need;
    char32_t cp;
    // Narrowing the second byte rejects overlong forms (E0, F0), surrogates (ED) and values above
    // 0x10FFFF (F4) without a check on the finished code point.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return 0xFFFD;
    }
    size_t k = i + 1;
    for (int n = 0; n < need; ++n, ++k) {
        if (k >= s.size()) {
            i = k;
            return 0xFFFD;
        }
        unsigned char b = byte(k);
        unsigned char min = n == 0 ? lo : 0x80, max = n == 0 ? hi : 0xBF;
        // For ED A0 80, A0 exceeds hi = 9F, so i stops at A0; A0 and 80 then fail as lead bytes,
        // giving three U+FFFD.
        if (b < min || b > max) {
            // The maximal valid prefix counts as one bad sequence; the offending byte starts anew.
            i = k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = k;
    return cp;
}

void Utf16::AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one code unit.
    out.reserve(utf8.size());
    ForEachCodeUnit(utf8, [&](char16_t c) { out += c; });
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

size_t Utf16::Length(std::string_view utf8) {
    size_t n = 0;
    ForEachCodeUnit(utf8, [&](char16_t) { ++n; });
    return n;
}

std::string Utf16::Substring(std::string_view utf8, size_t start, size_t length) {
    std::u16string units = FromUtf8(utf8);
    // string_view::substr throws when start is past the end, so this returns empty first. A cut
    // inside a surrogate pair leaves a half that ToUtf8 writes as U+FFFD.
    if (start >= units.size()) return {};
    return ToUtf8(std::u16string_view(units).substr(start, length));
}

}  // namespace Pellimorne::Framework::Utility
