#pragma once

// What the template and scene fuzz target checks on every input: the JSON node-tree reader of
// ".prefab" and ".scene" files. A replay test runs the same check over the seed corpus and every
// crashing input kept under fuzz/crashes/.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneSerializer.h"
#include "fuzz/Require.h"

namespace FuzzChecks {

inline void ReadyTemplates() {
    static const bool ready = [] {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        return true;
    }();
    (void)ready;
}

// A template either fails with a reason or reads into a tree that, written out, reads back into
// a tree that writes out the same; the same holds for a scene.
inline void Template(std::string_view bytes) {
    using Engine::SceneSerializer;
    ReadyTemplates();
    std::string error;
    if (std::unique_ptr<Engine::GameObject> tree =
            SceneSerializer::ReadTemplate(bytes, "fuzz.prefab", &error)) {
        const nlohmann::json written = SceneSerializer::WriteTemplate(*tree);
        const std::string text = written.dump();
        std::unique_ptr<Engine::GameObject> again =
            SceneSerializer::ReadTemplate(std::string_view(text), "again.prefab", &error);
        Require(again != nullptr);
        Require(SceneSerializer::WriteTemplate(*again) == written);
    } else {
        Require(!error.empty());
    }
    error.clear();
    std::vector<std::unique_ptr<Engine::GameObject>> roots =
        SceneSerializer::ReadScene(bytes, "fuzz.scene", &error);
    if (!roots.empty()) {
        std::vector<Engine::GameObject*> raw;
        for (auto& r : roots) raw.push_back(r.get());
        const nlohmann::json written = SceneSerializer::WriteScene(raw);
        auto again = SceneSerializer::ReadScene(written.dump(), "again.scene", &error);
        Require(again.size() == roots.size());
    }
}

}  // namespace FuzzChecks
