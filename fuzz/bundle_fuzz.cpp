// libFuzzer target for the bundle archive reader (scripts/fuzz.sh builds and runs it).
#include <cstddef>
#include <cstdint>

#include "fuzz/BundleCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::Bundle(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
