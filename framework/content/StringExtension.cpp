/*
 * Reads whole texts as integers, giving 0 for bad text, so callers cannot tell that from a real
 * zero.
 */
#include "framework/content/StringExtension.h"

#include <cctype>
#include <charconv>

namespace vaxo {

namespace {
// Whole-text parse with the white space the platform's parser allows around a number.
template <class T>
T Parse(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    // from_chars accepts no plus sign, so one is skipped: " +42 " gives 42.
    if (begin < end && s[begin] == '+') ++begin;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + end, value);
    // Trailing characters ("12x"), a value out of range, or blank text all give 0.
    if (ec != std::errc() || ptr != s.data() + end || begin == end) return 0;
    return value;
}
}  // namespace

int32_t StringExtension::IntValue(const std::string& s) {
    return Parse<int32_t>(s);
}
uint32_t StringExtension::UIntValue(const std::string& s) {
    return Parse<uint32_t>(s);
}
int64_t StringExtension::Int64Value(const std::string& s) {
    return Parse<int64_t>(s);
}

}  // namespace vaxo
