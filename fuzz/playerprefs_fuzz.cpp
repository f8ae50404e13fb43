// libFuzzer target for the reader of the engine's preferences file (PlayerPrefs.json)
// (scripts/fuzz.sh builds and runs it).
#include <cstddef>
#include <cstdint>

#include "fuzz/PlayerPrefsCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::PlayerPrefs(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
