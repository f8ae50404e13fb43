#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 text as code points and back. Bytes that are not valid UTF-8 read as U+FFFD, so text from
// outside can never throw or run past its end.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
    // The number of code points.
    static size_t Length(std::string_view text);
    // The byte offset of the code point at `index` (the end when past it).
    static size_t OffsetOf(std::string_view text, size_t index);
};

}  // namespace Engine
