#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework::Scene {

// Arguments of the event that a scene load made progress (nothing in the game fires it).
class LoadSceneUpdateEventArgs : public PellimorneFrameworkEventArgs {
public:
    LoadSceneUpdateEventArgs() = default;
    LoadSceneUpdateEventArgs(const std::string& sceneAssetName, float progress,
                             const std::any& userData)
        : SceneAssetName(sceneAssetName), Progress(progress), UserData(userData) {}

    std::string SceneAssetName;
    float Progress = 0;
    std::any UserData;

    void Clear() override {
        SceneAssetName.clear();
        Progress = 0;
        UserData.reset();
    }
};

}  // namespace Pellimorne::Framework::Scene
