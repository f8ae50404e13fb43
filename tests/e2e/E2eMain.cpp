// The e2e test binary: runs the tests, or, started by a test with --boot-child, one start of the
// game, or with --play-child, one session of play.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/e2e/BootChild.h"
#include "tests/e2e/CashChild.h"
#include "tests/e2e/GuideChild.h"
#include "tests/e2e/PlayChild.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--boot-child") == 0)
        return Pellimorne::E2e::RunBootChild(Pellimorne::E2e::FromArgument(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--play-child") == 0)
        return Pellimorne::E2e::RunPlayChild(Pellimorne::E2e::PlayOptionsFromArgument(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--guide-child") == 0)
        return Pellimorne::E2e::RunGuideChild(Pellimorne::E2e::GuideOptionsFromArgument(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--cash-child") == 0)
        return Pellimorne::E2e::RunCashChild(Pellimorne::E2e::CashOptionsFromArgument(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
