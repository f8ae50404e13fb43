#pragma once

namespace Gorsewick {

// Seam for the engine's sound sources and particle systems, which the engine does not have yet.
// A component that implements one of these can be spawned with SpawnPool::Spawn and is then
// despawned on its own when its sound ends or its particles have died. When the engine gains
// those components, they implement these (or a thin adapter does).

class IPooledSoundSource {
public:
    virtual ~IPooledSoundSource() = default;
    virtual void Play() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
};

class IPooledParticleSystem {
public:
    virtual ~IPooledParticleSystem() = default;
    // The start delay's constant maximum, in seconds.
    virtual float StartDelayConstantMax() const = 0;
    virtual bool IsAlive(bool withChildren) const = 0;
    virtual void Clear(bool withChildren) = 0;
};

}  // namespace Gorsewick
