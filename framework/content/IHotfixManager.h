#pragma once

#include <functional>

#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Hotfix {

// The hot-fix module: passes the frame tick and the shutdown on to a script layer.
class IHotfixManager {
    PELLI_INTERFACE(IHotfixManager, "Pellimorne.Framework.Hotfix.IHotfixManager")
public:
    using UpdateAction = std::function<void(float elapseSeconds, float realElapseSeconds)>;
    using DestroyAction = std::function<void()>;

    virtual ~IHotfixManager() = default;
    // None clears the callback.
    virtual void SetHotfixUpdateAction(UpdateAction hotfixUpdate) = 0;
    virtual void SetHotfixOnDestroyAction(DestroyAction hotfixOnDestroy) = 0;
};

}  // namespace Pellimorne::Framework::Hotfix
