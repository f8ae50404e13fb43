#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/BinaryReader.h"
#include "engine/assets/BinaryWriter.h"

namespace vaxo {

// A named group of bundles downloaded as a unit.
class Patch {
public:
    std::string name;
    std::vector<int32_t> files;  // indices into the manifest's bundles

    void Deserialize(Engine::BinaryReader& reader);
    void Serialize(Engine::BinaryWriter& writer) const;
    std::string ToString() const;
};

}  // namespace vaxo
