#pragma once

#include "framework/content/IHotfixManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Hotfix {

// Forwards the framework's frame tick and shutdown to the callbacks a script layer sets. Being
// priority 7, it is ticked after every other updated module.
class HotfixManager : public PellimorneFrameworkModule, public IHotfixManager {
    PELLI_TYPE(HotfixManager, "Pellimorne.Framework.Hotfix.HotfixManager")
public:
    int32_t Priority() const override { return 7; }
    bool NeedUpdate() const override { return true; }
    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (hotfixUpdate) hotfixUpdate(elapseSeconds, realElapseSeconds);
    }
    void Shutdown() override {
        if (hotfixOnDestroy) hotfixOnDestroy();
    }

    void SetHotfixUpdateAction(UpdateAction action) override { hotfixUpdate = std::move(action); }
    void SetHotfixOnDestroyAction(DestroyAction action) override {
        hotfixOnDestroy = std::move(action);
    }

private:
    UpdateAction hotfixUpdate;
    DestroyAction hotfixOnDestroy;
};

}  // namespace Pellimorne::Framework::Hotfix
