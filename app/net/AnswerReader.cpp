#include "app/net/AnswerReader.h"

namespace Pellimorne::AppComponent::AnswerReader {

std::optional<nlohmann::json> Parse(std::string_view body) {
    // Depth is checked on the raw text first, so a hostile body never reaches a deep parse.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : body) {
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
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || parsed.is_null()) return std::nullopt;
    return parsed;
}

}  // namespace Pellimorne::AppComponent::AnswerReader
