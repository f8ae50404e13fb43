#pragma once

#include <cstdint>
#include <string>

namespace vaxo {

// Numbers from text; 0 when the text is not one.
class StringExtension {
public:
    static int32_t IntValue(const std::string& s);
    static uint32_t UIntValue(const std::string& s);
    static int64_t Int64Value(const std::string& s);
};

}  // namespace vaxo
