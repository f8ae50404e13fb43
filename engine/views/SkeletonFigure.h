#pragma once

#include <string>
#include <vector>

#include <memory>

#include "engine/Asset.h"
#include "engine/Delegate.h"
#include "engine/SceneChanges.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// One animation a figure can play, with its length.
struct SkeletonAnimation {
    std::string name;
    float duration = 1;
    void Serialize(Archive& ar);
};

// The skeletal-figure stand-in: a UI graphic that plays named animations on tracks. An animation
// plays once (or loops) for its set length on scaled time; the figure then holds its last pose.
// Its sprite stands for the figure when drawn.
class SkeletonFigure : public Graphic {
    PELLI_COMPONENT(SkeletonFigure, "Engine.SkeletonFigure")
public:
    // A track finished a pass of an animation: track, animation name.
    MulticastDelegate<void(int, const std::string&)> onComplete;

    const std::vector<SkeletonAnimation>& Animations() const { return m_animations; }
    void SetAnimations(std::vector<SkeletonAnimation> a) { m_animations = std::move(a); }
    bool HasAnimation(const std::string& name) const;
    float AnimationDuration(const std::string& name) const;
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { SceneChanges::Set(m_sprite, std::move(s)); }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float s) { SceneChanges::Set(m_timeScale, s); }

    // Clears the tracks and, when a starting animation is set, plays it.
    void Initialize(bool overwrite = true);
    // Plays an animation on a track from its start; false (and a logged error) for an unknown name.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTracks();
    // The animation on a track ("" for none), whether it is still running, and its time.
    std::string CurrentAnimation(int track) const;
    bool IsPlaying(int track) const;
    float TrackTime(int track) const;

    void Awake() override;
    void Update() override;
    void Serialize(Archive& ar) override;

private:
    struct Track {
        std::string name;
        float duration = 0;
        float time = 0;
        bool loop = false;
        bool done = false;
    };
    Track* FindTrack(int index);
    const Track* FindTrack(int index) const;

    std::shared_ptr<Sprite> m_sprite;
    std::vector<SkeletonAnimation> m_animations;
    std::string m_startingAnimation;
    bool m_startingLoop = false;
    float m_timeScale = 1;
    std::vector<std::pair<int, Track>> m_tracks;
};

}  // namespace Engine
