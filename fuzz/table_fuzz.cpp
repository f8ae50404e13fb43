// libFuzzer target for the reader of table texts (lines into rows) (scripts/fuzz.sh builds and runs
// it).
#include <cstddef>
#include <cstdint>

#include "fuzz/TableTextCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::TableText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
