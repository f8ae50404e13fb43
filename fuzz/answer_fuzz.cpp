// libFuzzer target for the reader of the game server's answers (scripts/fuzz.sh builds and runs
// it).
#include <cstddef>
#include <cstdint>

#include "fuzz/AnswerCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzChecks::Answer(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
