// libFuzzer target for the reader of pictures of bundle entries (scripts/fuzz.sh builds and runs
// it).
#include <cstddef>
#include <cstdint>

#include "fuzz/ImageCheck.h"

// SDL keeps its error text in a per-thread block it allocates once and frees only in SDL_Quit,
// which a decoder alone never reaches: reported at exit, it is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::Image(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
