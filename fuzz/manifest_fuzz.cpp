// libFuzzer target for the version manifest reader (scripts/fuzz.sh builds and runs it).
#include <cstddef>
#include <cstdint>

#include "fuzz/ManifestCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::Manifest(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
