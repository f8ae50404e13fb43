/*
 * Request parameters are held in one sorted map, and both the signature and the query string are
 * built by walking it, so the two share one order. The signature takes the raw values, the query
 * the encoded ones. Changing the comparison therefore changes the signed text as well as the
 * query.
 */
#include "app/net/RequestParams.h"

#include <cctype>

#include "framework/data/Encrypt.h"

namespace Pellimorne::AppComponent {

namespace {

int Weight(unsigned char c) {
    if (c == '_') return 0;
    if (std::isdigit(c)) return 1;
    if (std::isalpha(c)) return 2;
    return 3;
}

}  // namespace

bool ParamKeyLess::operator()(const std::string& a, const std::string& b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (Weight(ca) != Weight(cb)) return Weight(ca) < Weight(cb);
        if (std::tolower(ca) != std::tolower(cb)) return std::tolower(ca) < std::tolower(cb);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    for (size_t i = 0; i < n; ++i) {
        // Reached only by keys of equal length that differ at most in case, so "id" goes before
        // "Id".
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    // Identical keys are not less than each other, as std::map requires.
    return false;
}

std::string GetSign(const ParamMap& map, std::string_view secret) {
    std::string text;
    for (const auto& [key, value] : map) {
        text += key;
        text += value;
    }
    // With a=1, b=2 and the secret k, the hashed text is "a1b2k".
    text += secret;
    std::string sign = Framework::Encrypt::Md532(text);
    for (char& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sign;
}

std::string PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first: "/" is 0x2F and becomes "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string GetParams(const ParamMap& map) {
    std::string out;
    for (const auto& [key, value] : map) {
        if (!out.empty()) out += '&';
        out += key;
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

}  // namespace Pellimorne::AppComponent
