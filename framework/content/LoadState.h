#pragma once

#include <cstdint>

namespace vaxo {

// Where an asset or bundle request stands; done once Loaded or Unload.
enum class LoadState : int32_t { Init = 0, Loading = 1, Loaded = 2, Unload = 3 };

}  // namespace vaxo
