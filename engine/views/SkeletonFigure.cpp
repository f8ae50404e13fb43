/*
 * Plays named animations by counting time on numbered tracks. SetAnimation looks up the name and
 * stores a fresh track with its own copy of the duration; Update advances the unfinished tracks
 * and then reports completed passes through onComplete. Awake starts the configured animation if
 * no track has been set by then.
 */
#include "engine/views/SkeletonFigure.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Engine {

void SkeletonAnimation::Serialize(Archive& ar) {
    ar.Value("name", name);
    ar.Value("duration", duration);
}

bool SkeletonFigure::HasAnimation(const std::string& name) const {
    return std::any_of(m_animations.begin(), m_animations.end(),
                       [&](const SkeletonAnimation& a) { return a.name == name; });
}

// With duplicate names the first entry wins. An unknown name gives 0, so SetAnimation checks
// HasAnimation first to tell it from a zero length.
float SkeletonFigure::AnimationDuration(const std::string& name) const {
    for (const auto& a : m_animations)
        if (a.name == name) return a.duration;
    return 0;
}

// The pointer goes into the track vector and is good only until tracks are added or cleared.
SkeletonFigure::Track* SkeletonFigure::FindTrack(int index) {
    for (auto& [i, t] : m_tracks)
        if (i == index) return &t;
    return nullptr;
}

const SkeletonFigure::Track* SkeletonFigure::FindTrack(int index) const {
    for (const auto& [i, t] : m_tracks)
        if (i == index) return &t;
    return nullptr;
}

void SkeletonFigure::Initialize(bool) {
    ClearTracks();
    if (!m_startingAnimation.empty()) SetAnimation(0, m_startingAnimation, m_startingLoop);
}

bool SkeletonFigure::SetAnimation(int track, const std::string& name, bool loop) {
    // An unknown name leaves whatever the track was playing untouched.
    if (!HasAnimation(name)) {
        Debug::LogError("Animation not found: " + name + " (figure \"" +
                        (GetGameObject() ? GetGameObject()->Path() : std::string()) + "\")");
        return false;
    }
    Track t;
    t.name = name;
    t.duration = std::max(0.0f, AnimationDuration(name));
    t.loop = loop;
    // Overwriting the whole track resets its time and done flag. The animation it replaces is not
    // reported as complete.
    if (Track* existing = FindTrack(track))
        *existing = t;
    else
        m_tracks.push_back({track, t});
    return true;
}

void SkeletonFigure::ClearTracks() {
    m_tracks.clear();
}

std::string SkeletonFigure::CurrentAnimation(int track) const {
    const Track* t = FindTrack(track);
    return t ? t->name : std::string();
}

bool SkeletonFigure::IsPlaying(int track) const {
    const Track* t = FindTrack(track);
    return t && !t->done;
}

float SkeletonFigure::TrackTime(int track) const {
    const Track* t = FindTrack(track);
    return t ? t->time : 0;
}

void SkeletonFigure::Awake() {
    // Animations set before Awake are kept rather than replaced by the starting one.
    if (m_tracks.empty()) Initialize(false);
}

void SkeletonFigure::Update() {
    float dt = Time::DeltaTime() * m_timeScale;
    // A paused or negative time scale leaves the tracks as they are.
    if (dt <= 0) return;
    // Listeners may change the tracks; finish passes over a copy of the names.
    std::vector<std::pair<int, std::string>> finished;
    for (auto& [index, t] : m_tracks) {
        if (t.done) continue;
        t.time += dt;
        if (t.time < t.duration) continue;
        // A loop keeps the time beyond its end: 2.5 seconds into a 1 second loop becomes 0.5,
        // reported once for this update. A zero length must take the other branch, since
        // subtracting 0 would never end.
        if (t.loop && t.duration > 0) {
            while (t.time >= t.duration) t.time -= t.duration;
        } else {
            t.time = t.duration;
            t.done = true;
        }
        finished.push_back({index, t.name});
    }
    Ref<SkeletonFigure> self(this);
    for (const auto& [index, name] : finished) {
        // A listener may destroy the figure, so this is checked before each call.
        if (!self) return;
        onComplete.Invoke(index, name);
    }
}

// Running tracks are not saved; only the starting animation is.
void SkeletonFigure::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar.Value("sprite", m_sprite);
    ar.Value("animations", m_animations);
    ar.Value("startingAnimation", m_startingAnimation);
    ar.Value("startingLoop", m_startingLoop);
    ar.Value("timeScale", m_timeScale);
}

}  // namespace Engine
