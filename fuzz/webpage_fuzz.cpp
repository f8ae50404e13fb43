// libFuzzer target for the web view's reading of pages and page messages (scripts/fuzz.sh builds
// and runs it).
#include <cstddef>
#include <cstdint>

#include "fuzz/WebPageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::WebPage(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
