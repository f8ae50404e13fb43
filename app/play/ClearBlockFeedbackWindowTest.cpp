// The praise after a cleared group: one image and sound by the group's size, nothing below four,
// closed a second later.
#include <gtest/gtest.h>

#include "app/play/BoardTestSupport.h"
#include "app/play/ClearBlockFeedbackWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::Testing {
namespace {

using Framework::UI::UIManager;

class ClearBlockFeedbackWindowTest : public BoardTest {
protected:
    // Passes the count as an int32_t, the type OnOpen looks for, and runs 0.1 s, well within the
    // second before the window closes.
    ClearBlockFeedbackWindow* Open(int32_t count) {
        UIManager::OpenUIWindow<ClearBlockFeedbackWindow>(nullptr, {count});
        Run(0.1f);
        return UIManager::GetUI<ClearBlockFeedbackWindow>();
    }
    // The praise images that show.
    std::vector<std::string> Shown(ClearBlockFeedbackWindow* w) {
        std::vector<std::string> shown;
        // Display and OnOpen set alpha to 1 or 0, so 0.5 tells shown from hidden.
        for (const char* name : {"Img_four", "Img_five", "Img_six", "Img_seven", "Img_eight"})
            if (w->GetImage(name)->GetColor().a > 0.5f) shown.push_back(name);
        return shown;
    }
};

TEST_F(ClearBlockFeedbackWindowTest, PraiseBySizeAndClosedASecondLater) {
    struct Case {
        int32_t count;
        std::vector<std::string> images, sounds;
    };
    // 3 and 4 sit on either side of the threshold, and 12 lies past the last image, so it must
    // fall back to Img_eight.
    const Case cases[] = {
        {2, {}, {}},
        {3, {}, {}},
        {4, {"Img_four"}, {"s_four"}},
        {5, {"Img_five"}, {"s_five"}},
        {7, {"Img_seven"}, {"s_seven"}},
        {12, {"Img_eight"}, {"s_eight"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Drops the sounds of the previous case, so that the comparison sees this one's alone.
        Engine::AudioSystem::ClearHeard();
        ClearBlockFeedbackWindow* w = Open(c.count);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Shown(w), c.images);
        EXPECT_EQ(Heard(), c.sounds);
        // Together with the 0.1 s in Open this makes 1.4 s, past the one second timer.
        Run(1.3f);
        EXPECT_EQ(UIManager::GetUI<ClearBlockFeedbackWindow>(), nullptr) << "closed after 1 s";
    }
}

TEST_F(ClearBlockFeedbackWindowTest, NewGroupWithinTheSecondShowsTheNewCount) {
    ClearBlockFeedbackWindow* w = Open(4);
    ASSERT_NE(w, nullptr);
    // The second opening comes 0.6 s after the first, before the close is due, so Img_four has to
    // be hidden again for Img_six to show alone.
    Run(0.5f);
    w = Open(6);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Shown(w), std::vector<std::string>{"Img_six"});
}

}  // namespace
}  // namespace Pellimorne::App::Testing
