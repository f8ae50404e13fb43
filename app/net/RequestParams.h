#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Pellimorne::AppComponent {

// The server's parameter order: "_" before digits before letters, letters without regard to
// case, a prefix first, and on keys equal but for case the lower-case one first.
struct ParamKeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using ParamMap = std::map<std::string, std::string, ParamKeyLess>;

// Every key followed by its value, no separators, then the secret; MD5 in upper-case hex.
std::string GetSign(const ParamMap& map, std::string_view secret);
// "k=v&k=v" in map order. Values are percent-encoded (everything but letters, digits and
// "_-.~"), so typed text cannot add parameters; the server decodes before it checks the
// signature, which covers the values as they were.
std::string GetParams(const ParamMap& map);
std::string PercentEncode(std::string_view value);

}  // namespace Pellimorne::AppComponent
