#pragma once

#include <cstdint>

namespace vaxo {

// How a downloaded bundle is checked: its length only, or its length and CRC-32.
enum class VerifyBy : int32_t { Size = 0, CRC = 1 };

}  // namespace vaxo
