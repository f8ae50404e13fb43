/*
 * Turns a body into JSON, judges amounts and builds the text that explains a refusal. A read
 * starts in Parse; the record templates of the header then call AmountFault for money members.
 * When a member fails, the Note functions run from the innermost member outwards and write into
 * one refusal per thread, which Describe turns into text. BeginRead must clear it before a new
 * read, or the old reason would stay.
 */
#include "app/net/AnswerReader.h"

#include <charconv>
#include <cmath>

namespace Pellimorne::AppComponent::AnswerReader {

std::optional<nlohmann::json> Parse(std::string_view body) {
    // Depth is checked on the raw text first, so a hostile body never reaches a deep parse.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : body) {
        // Brackets inside a string are text and must not count, and an escaped quote must not end
        // the string.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) return std::nullopt;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || parsed.is_null()) return std::nullopt;
    return parsed;
}

}  // namespace Pellimorne::AppComponent::AnswerReader

namespace Pellimorne::AppComponent::AnswerReader {

namespace {

double Bound(Unit unit) {
    return unit == Unit::Units ? double(kMaxAmountUnits) : kMaxAmountYuan;
}

}  // namespace

std::optional<std::string> AmountFault(int64_t value, Unit unit) {
    if (value < 0) return "negative";
    if (double(value) > Bound(unit)) return "beyond the bound";
    return std::nullopt;
}

std::optional<std::string> AmountFault(double value, Unit unit) {
    // NaN compares false with everything, so without this line the last check would call it beyond
    // the bound.
    if (std::isnan(value)) return "not a number";
    if (value < 0) return "negative";
    if (!(value <= Bound(unit))) return "beyond the bound";
    return std::nullopt;
}

std::optional<std::string> AmountFault(const std::string& text, Unit unit) {
    if (text.empty()) return std::nullopt;
    // Decided by the first character alone, before the digits are looked at.
    if (text[0] == '-') return "negative";
    // Digits, then at most one point with digits after it: no sign, exponent, space or word
    // ("NaN", "Infinity"), which the number readers of the windows would take differently.
    size_t digits = 0, point = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && point == std::string::npos && digits > 0) {
            point = i;
        } else {
            return "not a number";
        }
    }
    // Refuses "1.", whose point is last. Without a point the position is npos, which cannot equal
    // the last index of a text that is not empty.
    if (point == text.size() - 1 || text.size() > 32) return "not a number";
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return "beyond the bound";
    if (error != std::errc() || end != text.data() + text.size()) return "not a number";
    return AmountFault(value, unit);
}

std::string UnreadAmountFault(const nlohmann::json& value, Unit unit) {
    if (!value.is_number()) return "not a number";
    double x = value.get<double>();
    if (auto fault = AmountFault(x, unit)) return *fault;
    return "not a whole number";
}

std::string Refusal::Describe() const {
    return (path.empty() ? std::string("answer") : path) + ": " +
           (reason.empty() ? std::string("refused") : reason);
}

Refusal& LastRefusal() {
    // One per thread, so reads running side by side do not mix their paths.
    thread_local Refusal refusal;
    return refusal;
}

void NoteReason(const std::string& reason) {
    // The first reason is the innermost one; outer members report "of the wrong type" afterwards
    // and must not replace it.
    if (LastRefusal().reason.empty()) LastRefusal().reason = reason;
}

void NoteMember(const char* key) {
    std::string& path = LastRefusal().path;
    path = std::string(key) + (path.empty() || path[0] == '[' ? "" : ".") + path;
}

void NoteIndex(size_t index) {
    std::string& path = LastRefusal().path;
    path = "[" + std::to_string(index) + "]" + (path.empty() || path[0] == '[' ? "" : ".") + path;
}

}  // namespace Pellimorne::AppComponent::AnswerReader
