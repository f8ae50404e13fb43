/*
 * Plays pooled effects and animates their child pictures in code. EffectUtility::Play spawns an
 * effect, starts its ParticleBurst and has the timer hand it back to the pool. ParticleBurst
 * records its children once, then poses them each frame from the elapsed time alone, so a replay
 * simply starts again at zero. AutoDestroyPS is for objects that are destroyed after playing
 * instead of being pooled.
 */
#include "app/play/EffectUtility.h"

#include <cmath>

#include "app/play/GameplayPools.h"
#include "app/shell/AppBoot.h"
#include "app/shell/TimerComponent.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/world/SpriteRenderer.h"

using Pellimorne::App::GameplayPools;

void EffectUtility::Play(const std::string& effectName, Engine::Vector3 position, float duration) {
    if (!GameplayPools::CheckHasPool(effectName)) return;
    Engine::Transform* t = GameplayPools::SpawnAssets(effectName, position);
    if (!t) return;
    // Harmless for a burst that already played on enable: it just restarts at time zero.
    if (auto* burst = t->GetGameObject()->GetComponent<ParticleBurst>()) burst->Play();
    auto* timer = Pellimorne::AppComponent::AppBoot::Timer();
    if (!timer) return;
    // The effect may be destroyed before the timer fires, so the callback checks a Ref rather than
    // keeping the raw pointer.
    Engine::Ref<Engine::Transform> ref(t);
    timer->Post2Scale(
        [ref](int32_t) {
            if (Engine::Transform* e = ref.Get()) GameplayPools::DespawnAssets(e);
        },
        duration);
}

void ParticleBurst::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("duration", m_duration);
    ar.Value("startLifetime", m_startLifetime);
    ar.Value("speed", m_speed);
    ar.Value("gravity", m_gravity);
    ar.Value("spin", m_spin);
    ar.Value("playOnEnable", m_playOnEnable);
}

void ParticleBurst::OnEnable() {
    if (m_playOnEnable) Play();
}

void ParticleBurst::Capture() {
    // Records once. On a replay the children have already been moved, scaled and faded by Pose,
    // and those values must not become the new start.
    if (!m_pieces.empty()) return;
    for (const auto& go : GetGameObject()->Children()) {
        Engine::Transform* child = go->GetTransform();
        Piece p;
        p.transform = child;
        p.start = child->LocalPosition();
        p.scale = child->LocalScale();
        const std::string& name = child->GetGameObject()->Name();
        // rfind from position 0 is a prefix test, so "Ring2" counts as a ring; names without a
        // known prefix are thrown pieces.
        p.kind = name.rfind("Ring", 0) == 0   ? 1
                 : name.rfind("Glow", 0) == 0 ? 2
                 : name.rfind("Rays", 0) == 0 ? 3
                                              : 0;
        if (auto* r = child->GetGameObject()->GetComponent<Engine::SpriteRenderer>())
            p.alpha = r->GetColor().a;
        m_pieces.push_back(p);
    }
}

void ParticleBurst::Play() {
    Capture();
    m_playing = true;
    m_elapsed = 0;
    // Applied at once, so that the end pose of an earlier run does not show until the next Update.
    Pose(0);
}

void ParticleBurst::Pose(float t) {
    // The floor keeps the division below valid for a lifetime of zero; u then runs from 0 to 1 and
    // stays there.
    const float life = std::max(m_startLifetime, 0.01f);
    const float u = std::min(t / life, 1.f);
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& p = m_pieces[i];
        Engine::Transform* tr = p.transform.Get();
        if (!tr) continue;
        float alpha = p.alpha * (1 - u);
        switch (p.kind) {
            case 1: {  // ring: grows out fast, then fades
                // The growth slows down: 0.3 at u = 0, 1.35 at u = 0.5 and 1.7 at u = 1.
                const float g = 0.3f + 1.4f * (1 - (1 - u) * (1 - u));
                tr->SetLocalScale({p.scale.x * g, p.scale.y * g, 1});
                break;
            }
            case 2: {  // glow: a quick flash, at its own size (unscaled pictures draw fast)
                // Rises to full at u = 0.15, then falls evenly, passing one half at u = 0.575.
                alpha = p.alpha * (u < 0.15f ? u / 0.15f : 1 - (u - 0.15f) / 0.85f);
                break;
            }
            case 3: {  // rays: a slow turn
                // The turn follows t, so its rate does not depend on the lifetime; size and alpha
                // follow u, with full size at a third of it.
                tr->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 40 * t));
                const float g = 0.7f + 0.3f * std::min(u * 3, 1.f);
                tr->SetLocalScale({p.scale.x * g, p.scale.y * g, 1});
                alpha = p.alpha * (u < 0.2f ? u / 0.2f : 1 - (u - 0.2f) / 0.8f);
                break;
            }
            default: {  // piece: thrown out along its start direction, then falling
                const float len = std::hypot(p.start.x, p.start.y);
                // A piece that starts at the origin has no direction of its own and goes straight
                // up.
                const float dx = len > 0 ? p.start.x / len : 0, dy = len > 0 ? p.start.y / len : 1;
                // The spread comes from the index, not from a random number, so a piece keeps its
                // speed from frame to frame: factor 0.7 for index 0, 1.12 for 1, 0.94 for 2.
                const float speed =
                    m_speed * (0.7f + 0.6f * static_cast<float>((i * 37) % 10) / 10);
                // Slows the piece down: at the end of its life it has covered 65% of the undamped
                // distance.
                const float dist = speed * t * (1 - 0.35f * u);
                tr->SetLocalPosition({p.start.x + dx * dist,
                                      p.start.y + dy * dist - m_gravity * t * t * 0.5f, p.start.z});
                if (m_spin != 0)
                    tr->SetLocalRotation(
                        Engine::Quaternion::Euler(0, 0, m_spin * t * (i % 2 ? 1 : -1)));
                break;
            }
        }
        if (auto* r = tr->GetGameObject()->GetComponent<Engine::SpriteRenderer>()) {
            Engine::Color c = r->GetColor();
            c.a = std::max(alpha, 0.f);
            r->SetColor(c);
        }
    }
}

void ParticleBurst::Update() {
    if (!m_playing) return;
    m_elapsed += Engine::Time::DeltaTime();
    Pose(m_elapsed);
    // All four alpha curves reach zero at u = 1, so a duration longer than the lifetime only adds
    // time with nothing visible.
    if (m_elapsed >= std::max(m_duration, m_startLifetime)) m_playing = false;
}

void AutoDestroyPS::Awake() {
    auto* burst = GetGameObject()->GetComponent<ParticleBurst>();
    // The sum is never shorter than the larger of the two, which is how long Update plays: 1 and
    // 0.5 give 1.5 against 1. Without a ParticleBurst the delay is 0.
    timeLeft = burst ? burst->Duration() + burst->StartLifetimeMultiplier() : 0;
    Engine::Destroy(GetGameObject(), timeLeft);
}
