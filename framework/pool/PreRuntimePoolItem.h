#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Gorsewick {

// Marks an instance placed in a scene ahead of time: at its first frame it joins the named pool
// as an instance of the named template.
class PreRuntimePoolItem : public Engine::Behaviour {
    PELLI_COMPONENT(PreRuntimePoolItem, "Gorsewick.PreRuntimePoolItem")
public:
    std::string poolName;
    std::string prefabName;
    bool despawnOnStart = false;
    bool doNotReparent = false;

    void Start() override;
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Gorsewick
