#pragma once

#include <cstdlib>

namespace FuzzChecks {

// A broken property ends the run the way libFuzzer records a crash.
inline void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace FuzzChecks
