#pragma once

#include <cstdint>

namespace Pellimorne::Framework::UI {

// A window's layer; every type but GameUI has a stack that the back key walks.
enum class UIType : int32_t {
    GameUI = 0,
    Fixed = 1,
    Normal = 2,
    TopBar = 3,
    PopUp = 4,
};

}  // namespace Pellimorne::Framework::UI
