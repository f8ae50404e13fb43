#pragma once

namespace Gorsewick {

// Seam for the engine's particle systems, which the engine does not have yet. A component that
// implements this can be spawned with SpawnPool::Spawn and is then despawned on its own once its
// particles have died. When the engine gains particle systems, they implement this (or a thin
// adapter does).
class IPooledParticleSystem {
public:
    virtual ~IPooledParticleSystem() = default;
    // The start delay's constant maximum, in seconds.
    virtual float StartDelayConstantMax() const = 0;
    virtual bool IsAlive(bool withChildren) const = 0;
    virtual void Clear(bool withChildren) = 0;
};

}  // namespace Gorsewick
