#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vaxo {

// "1,2,3": the index lists of the manifest's diagnostic texts.
inline std::string JoinIndices(const std::vector<int32_t>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    return out;
}

}  // namespace vaxo
