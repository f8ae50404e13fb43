#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/BinaryReader.h"
#include "engine/assets/BinaryWriter.h"

namespace vaxo {

// One asset of the version manifest: its file name, the bundle that holds it and its folder.
class AssetRef {
public:
    std::string name;    // file name within its folder, extension included
    int32_t bundle = 0;  // index into the manifest's bundles; outside them: in no bundle
    int32_t dir = 0;     // index into the manifest's folders

    void Deserialize(Engine::BinaryReader& reader);
    void Serialize(Engine::BinaryWriter& writer) const;
    std::string ToString() const;
};

}  // namespace vaxo
