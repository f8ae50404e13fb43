#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework::Scene {

// Arguments of the event that a bundle or built-in scene finished loading (nothing in the game
// fires it).
class LoadSceneSuccessEventArgs : public PellimorneFrameworkEventArgs {
public:
    LoadSceneSuccessEventArgs() = default;
    LoadSceneSuccessEventArgs(const std::string& sceneAssetName, float duration,
                              const std::any& userData)
        : SceneAssetName(sceneAssetName), Duration(duration), UserData(userData) {}

    std::string SceneAssetName;
    float Duration = 0;
    std::any UserData;

    void Clear() override {
        SceneAssetName.clear();
        Duration = 0;
        UserData.reset();
    }
};

}  // namespace Pellimorne::Framework::Scene
