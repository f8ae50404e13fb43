// libFuzzer target for the reader of pictures of bundle entries (scripts/fuzz.sh builds and runs
// it).
#include <cstddef>
#include <cstdint>

#include "fuzz/ImageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::Image(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
