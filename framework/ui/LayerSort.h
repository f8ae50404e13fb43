#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace Pellimorne::Framework::UI {

// Puts its object at a sorting order: its own canvas's order, or that of every renderer on it
// and below it.
class LayerSort : public Engine::Behaviour {
    PELLI_COMPONENT(LayerSort, "Pellimorne.Framework.UI.LayerSort")
public:
    int32_t order = 0;

    void Start() override;
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
