// libFuzzer target for the reader of the preferences file (scripts/fuzz.sh builds and runs it).
#include <cstddef>
#include <cstdint>

#include "fuzz/PrefsCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::Prefs(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
