/*
 * Carries one progress report about a scene's dependencies: the scene, the asset just loaded, and
 * how many of the total are loaded.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/core/PellimorneFrameworkEventArgs.h"

namespace Pellimorne::Framework::Scene {

// Arguments of the event that a scene load loaded one of its dependencies (nothing in the game
// fires it).
class LoadSceneDependencyAssetEventArgs : public PellimorneFrameworkEventArgs {
public:
    LoadSceneDependencyAssetEventArgs() = default;
    // The strings and the std::any are copied, so the event keeps its own values after the
    // caller's arguments are gone.
    LoadSceneDependencyAssetEventArgs(const std::string& sceneAssetName,
                                      const std::string& dependencyAssetName, int32_t loadedCount,
                                      int32_t totalCount, const std::any& userData)
        : SceneAssetName(sceneAssetName),
          DependencyAssetName(dependencyAssetName),
          LoadedCount(loadedCount),
          TotalCount(totalCount),
          UserData(userData) {}

    std::string SceneAssetName;
    std::string DependencyAssetName;
    int32_t LoadedCount = 0;
    int32_t TotalCount = 0;
    std::any UserData;

    // Puts each field back to its default-constructed value, so a reused object shows nothing of
    // its earlier scene; resetting UserData also destroys the copy it held.
    void Clear() override {
        SceneAssetName.clear();
        DependencyAssetName.clear();
        LoadedCount = 0;
        TotalCount = 0;
        UserData.reset();
    }
};

}  // namespace Pellimorne::Framework::Scene
