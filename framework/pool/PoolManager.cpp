#include "framework/pool/PoolManager.h"

namespace Gorsewick {

SpawnPoolsDict& PoolManager::Pools() {
    // Never destroyed: pools still leave it while the process exits.
    static SpawnPoolsDict& pools = *new SpawnPoolsDict();
    return pools;
}

void PoolManager::Log(std::string_view) {}

}  // namespace Gorsewick
