#pragma once

#include <string_view>

#include "framework/pool/SpawnPoolsDict.h"

namespace Gorsewick {

// Entry point of the spawn-pool package.
class PoolManager {
public:
    // The one registry of spawn pools, made on first use and kept for the whole run.
    static SpawnPoolsDict& Pools();
    // The sink of the package's informational messages; it discards them.
    static void Log(std::string_view message);
};

}  // namespace Gorsewick
