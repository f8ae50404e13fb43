// The store's review prompt: asked for once, when the player reaches level 5, and never again,
// not even on a later start.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/play/BoardTestSupport.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/native/NativeCalls.h"

namespace Pellimorne::App::Testing {
namespace {

long Prompts() {
    // The count covers the whole call log, so the tests compare totals, not calls since the last
    // step.
    const auto& calls = Engine::NativeCalls::Calls();
    return std::count_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.sdk == "store" && c.call == "requestReview";
    });
}

class ReviewPromptTest : public BoardTest {};

TEST_F(ReviewPromptTest, ThePromptComesAtLevelFiveOnlyOnce) {
    auto* record = AppComponent::AppBoot::DataRecord();
    game->Init();
    for (int reached : {2, 3, 4}) {
        // RunNextLevel adds one to the stored count, so storing reached - 1 lands on reached: 1
        // becomes 2.
        record->SetInt("PlayerLevelCount", reached - 1);
        game->RunNextLevel();
        EXPECT_EQ(Prompts(), 0) << "level " << reached;
    }
    // The loop left the count at 4, so this step reaches 5.
    game->RunNextLevel();
    EXPECT_EQ(Prompts(), 1) << "level 5";
    game->RunNextLevel();
    // Back to 4, so that the next step reaches 5 a second time; the total must stay at 1.
    record->SetInt("PlayerLevelCount", 4);
    game->RunNextLevel();
    EXPECT_EQ(Prompts(), 1) << "level 5 again after a restart";
}

TEST_F(ReviewPromptTest, APromptShownOnAnEarlierStartIsNotAskedForAgain) {
    auto* record = AppComponent::AppBoot::DataRecord();
    record->SetBool("ReviewInSelfApp_ios_appstore", true);
    record->SetInt("PlayerLevelCount", 4);
    game->Init();
    game->RunNextLevel();
    // Proves that level 5 was reached, so the zero below comes from the stored flag.
    EXPECT_EQ(record->GetInt("PlayerLevelCount", 0), 5);
    EXPECT_EQ(Prompts(), 0);
}

}  // namespace
}  // namespace Pellimorne::App::Testing
