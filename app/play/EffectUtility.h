#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Plays a pooled effect for a while and returns it to its pool.
class EffectUtility {
public:
    // Nothing when the gameplay pools have no pool of that name; otherwise an instance at the
    // position, its burst started, back in the pool `duration` seconds (scaled) later.
    static void Play(const std::string& effectName, Engine::Vector3 position, float duration);
};

// The effects' particles: the children of the effect object, animated from the moment Play is
// called. Children named "Ring..." expand and fade, "Glow..." flash and fade, "Rays..." turn and
// fade, every other child is a piece thrown out along its start position's direction, falling
// and fading over its life.
class ParticleBurst : public Engine::Behaviour {
    PELLI_COMPONENT(ParticleBurst, "ParticleBurst")
public:
    // The burst's main duration and its start-lifetime multiplier, in seconds.
    float Duration() const { return m_duration; }
    float StartLifetimeMultiplier() const { return m_startLifetime; }

    void Play();
    // Puts every piece where it is `t` seconds into the burst (Update does this each frame).
    void Pose(float t);

    // Plays whenever the object becomes active (a pooled spawn), unless switched off.
    void OnEnable() override;
    void Update() override;
    void Serialize(Engine::Archive& ar) override;

private:
    struct Piece {
        Engine::Ref<Engine::Transform> transform;
        Engine::Vector3 start;
        Engine::Vector3 scale;
        float alpha = 1;
        int kind = 0;
    };
    void Capture();

    float m_duration = 0.6f;
    float m_startLifetime = 0.6f;
    float m_speed = 3.2f;
    float m_gravity = 6;
    float m_spin = 360;
    bool m_playOnEnable = true;
    bool m_playing = false;
    float m_elapsed = 0;
    std::vector<Piece> m_pieces;
};

// A particle object that destroys itself after its main duration plus its start-lifetime
// multiplier.
class AutoDestroyPS : public Engine::Behaviour {
    PELLI_COMPONENT(AutoDestroyPS, "AutoDestroyPS")
public:
    float TimeLeft() const { return timeLeft; }
    void Awake() override;

private:
    float timeLeft = 0;
};

// The star token's component; the number it could show is not shown.
class Star : public Engine::Behaviour {
    PELLI_COMPONENT(Star, "Star")
public:
    void SetTextMesh(int) {}
};
