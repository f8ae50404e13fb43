#pragma once

// What the manifest fuzz target checks on every input. A replay test runs the same check over the
// seed corpus and every crashing input kept under fuzz/crashes/, so a fixed crash stays fixed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BinaryWriter.h"
#include "framework/content/Versions.h"
#include "fuzz/Require.h"
namespace FuzzChecks {

// A manifest either fails with a reason or reads into records that write and read back equal.
inline void Manifest(std::string_view bytes) {
    for (bool outside : {false, true}) {
        vaxo::Versions v;
        v.SetOutside(outside);
        std::string error;
        if (!v.TryRead(bytes, &error)) {
            Require(!error.empty() && v.bundles.empty() && v.assets.empty());
            continue;
        }
        Engine::BinaryWriter w;
        v.Serialize(w);
        vaxo::Versions again;
        again.SetOutside(outside);
        Require(again.TryRead(w.Bytes(), &error));
        Require(again.ToString() == v.ToString());
        for (const auto& a : v.assets) Require(a.dir >= 0 && size_t(a.dir) < v.dirs.size());
        for (const auto& p : v.patches) Require(v.GetFiles(p->name).size() <= p->files.size());
    }
}

}  // namespace FuzzChecks
