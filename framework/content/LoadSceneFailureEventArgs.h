#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework::Scene {

// Arguments of the event that a scene failed to load (nothing in the game fires it).
class LoadSceneFailureEventArgs : public PellimorneFrameworkEventArgs {
public:
    LoadSceneFailureEventArgs() = default;
    LoadSceneFailureEventArgs(const std::string& sceneAssetName, const std::string& errorMessage,
                              const std::any& userData)
        : SceneAssetName(sceneAssetName), ErrorMessage(errorMessage), UserData(userData) {}

    std::string SceneAssetName;
    std::string ErrorMessage;
    std::any UserData;

    void Clear() override {
        SceneAssetName.clear();
        ErrorMessage.clear();
        UserData.reset();
    }
};

}  // namespace Pellimorne::Framework::Scene
