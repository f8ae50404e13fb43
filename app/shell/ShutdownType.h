/*
 * Lists the shutdown choices as fixed 32-bit values, with None as zero.
 */
#pragma once

#include <cstdint>

namespace Pellimorne::AppComponent {

enum class ShutdownType : int32_t {
    None = 0,
    Restart = 1,
    Quit = 2,
};

}  // namespace Pellimorne::AppComponent
