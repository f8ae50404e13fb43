/*
 * Carries the guide's messages as pooled event objects. Create acquires an instance and fills in
 * every field; the caller then hands it to the event manager, or releases it when there is none.
 * Clear puts the fields back to their defaults, so that a reused object keeps nothing of its last
 * message.
 */
#pragma once

#include <string>

#include "engine/Math.h"
#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::UI {

// The current guide step changed.
class GuideStepStartEventArgs : public Event::AppEventArgsOf<GuideStepStartEventArgs> {
public:
    static GuideStepStartEventArgs* Create(int32_t guideId) {
        auto* e = Acquire();
        e->GuideId = guideId;
        return e;
    }
    void Clear() override { GuideId = 0; }
    int32_t GuideId = 0;
};

// Show a hand node of the guide window pointing at an object of an open window.
class ShowGuideHandEventArgs : public Event::AppEventArgsOf<ShowGuideHandEventArgs> {
public:
    // The strings come by value and are moved into the event, so they are not copied again.
    // Without an offset the default vector is written, which also replaces any earlier one.
    static ShowGuideHandEventArgs* Create(std::string hand, std::string window, std::string target,
                                          Engine::Vector3 offset = {}) {
        auto* e = Acquire();
        e->HandAnimGameobjectName = std::move(hand);
        e->TargetUIWindowName = std::move(window);
        e->TargetGameobjectInUIWindow = std::move(target);
        e->Offset = offset;
        return e;
    }
    void Clear() override {
        HandAnimGameobjectName.clear();
        TargetUIWindowName.clear();
        TargetGameobjectInUIWindow.clear();
        Offset = {};
    }
    std::string HandAnimGameobjectName;
    std::string TargetUIWindowName;
    std::string TargetGameobjectInUIWindow;
    Engine::Vector3 Offset;
};

// Hide a hand node of the guide window.
class HideGuideHandEventArgs : public Event::AppEventArgsOf<HideGuideHandEventArgs> {
public:
    static HideGuideHandEventArgs* Create(std::string hand) {
        auto* e = Acquire();
        e->HandAnimGameobjectName = std::move(hand);
        return e;
    }
    void Clear() override { HandAnimGameobjectName.clear(); }
    // Must be the name the hand was shown under, such as "Hand2RTop".
    std::string HandAnimGameobjectName;
};

}  // namespace Pellimorne::Framework::UI
