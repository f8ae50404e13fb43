// libFuzzer target for the reader of template and scene files (JSON node trees) (scripts/fuzz.sh
// builds and runs it).
#include <cstddef>
#include <cstdint>

#include "fuzz/TemplateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::Template(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
