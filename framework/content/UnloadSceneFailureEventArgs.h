#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework::Scene {

// Arguments of the event that a scene could not be unloaded (nothing in the game fires it).
class UnloadSceneFailureEventArgs : public PellimorneFrameworkEventArgs {
public:
    UnloadSceneFailureEventArgs() = default;
    UnloadSceneFailureEventArgs(const std::string& sceneAssetName, const std::any& userData)
        : SceneAssetName(sceneAssetName), UserData(userData) {}

    std::string SceneAssetName;
    std::any UserData;

    void Clear() override {
        SceneAssetName.clear();
        UserData.reset();
    }
};

}  // namespace Pellimorne::Framework::Scene
