/*
 * Checks who receives keys and text when a focused input field, the keyboard capture and a key
 * capture compete for them. Each test queues events, runs a frame and then compares the game's
 * queries with the Captured ones. The capture answers with the fixture's captured flag, so a test
 * changes the keyboard's owner by setting it. The flag counts at the moment the frame handles an
 * event, not when the event is queued.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace Engine {
namespace {

using Testing::UiTestScene;

// A focused field of the game's UI and a capture whose answer the test sets.
class KeyboardCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        field = ui.Widget<InputField>("Input_Name", {540, 960}, {600, 100});
        Text* shown =
            ui.Node("Text", {540, 960}, {600, 100}, field->GetGameObject())->AddComponent<Text>();
        // The text covers the whole field, so it is kept out of hit testing to let the tap below
        // land on the field.
        shown->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        UiTestScene::Tap({540, 960});
        ASSERT_TRUE(field->IsFocused());
        // The capture points at this fixture, so it must not outlive the test; TearDown resets the
        // context for that reason.
        Input::SetKeyboardCapture([this] { return captured; });
    }
    void TearDown() override { ResetContext(); }

    UiTestScene ui;
    InputField* field = nullptr;
    bool captured = false;
};

TEST_F(KeyboardCaptureTest, CapturedKeysAndTypingReachOnlyTheCapture) {
    // The uncaptured case has to be last: its Escape ends the field's edit, and the cases before
    // it expect the field to be focused.
    const struct {
        bool captured;
        const char* typed;
        bool gameSeesEscape, captureSeesEscape;
        const char* fieldText;
        const char* gameTyped;
        const char* captureTyped;
        bool fieldEditing;  // the game's Escape ends the field's edit
    } cases[] = {
        {true, "cd", false, true, "", "", "cd", true},
        {true, "张", false, true, "", "", "张", true},
        {false, "ab", true, false, "ab", "ab", "", false},
    };
    for (const auto& c : cases) {
        captured = c.captured;
        // Text goes before Escape so that, when nothing is captured, the field still has the focus
        // as "ab" arrives.
        Input::TextInput(c.typed);
        Input::PressKey(KeyCode::Escape);
        UiTestScene::Frame();
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), c.gameSeesEscape);
        EXPECT_EQ(Input::AnyKeyDown(), c.gameSeesEscape);
        EXPECT_EQ(Input::GetCapturedKeyDown(KeyCode::Escape), c.captureSeesEscape);
        // The release was handled in the same frame, so this answer comes from the set of keys
        // pressed this frame.
        EXPECT_EQ(Input::GetCapturedKey(KeyCode::Escape), c.captureSeesEscape);
        EXPECT_EQ(field->GetText(), c.fieldText);
        EXPECT_EQ(Input::InputString(), c.gameTyped);
        EXPECT_EQ(Input::CapturedInputString(), c.captureTyped);
        EXPECT_EQ(field->IsFocused(), c.fieldEditing);
        // A frame without events shows that the per-frame answers are cleared even when nothing
        // new arrives.
        UiTestScene::Frame();
        EXPECT_FALSE(Input::GetCapturedKeyDown(KeyCode::Escape)) << "a frame's press is gone";
        EXPECT_EQ(Input::CapturedInputString(), "");
    }
}

TEST_F(KeyboardCaptureTest, AHeldKeyStaysWithWhoeverSawItPressed) {
    // Pressed for the game, then captured: the game still sees it held and released.
    Input::KeyDown(KeyCode::Backspace);
    UiTestScene::Frame();
    captured = true;
    UiTestScene::Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    // The release goes to the game although captured is true: the key is in the game's held set,
    // and a release does not ask the capture.
    Input::KeyUp(KeyCode::Backspace);
    UiTestScene::Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));

    // Pressed while captured, released after: the game never sees it.
    Input::KeyDown(KeyCode::Return);
    UiTestScene::Frame();
    captured = false;
    // The capture now answers false, but the key is still in its held set, so the repeat stays
    // with it.
    Input::KeyDown(KeyCode::Return);  // the key's repeat
    UiTestScene::Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetCapturedKey(KeyCode::Return));
    EXPECT_TRUE(field->IsFocused()) << "Return would have ended the field's edit";
    Input::KeyUp(KeyCode::Return);
    UiTestScene::Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetCapturedKey(KeyCode::Return));

    // Removing the capture lets go of what it held.
    captured = true;
    Input::KeyDown(KeyCode::Space);
    UiTestScene::Frame();
    Input::SetKeyboardCapture(nullptr);
    // No frame is run before this check, because removing the capture clears its keys at once.
    EXPECT_FALSE(Input::GetCapturedKey(KeyCode::Space));
    // The captured flag is still true here; Escape reaches the game because no capture is left to
    // ask.
    Input::PressKey(KeyCode::Escape);
    UiTestScene::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(KeyboardCaptureTest, TheKeyboardCaptureComesBeforeTheKeyTakers) {
    // A web view takes the back key; the debugger over it has the keyboard first.
    int taken = 0;
    const int taker = Input::AddKeyCapture([&taken](KeyCode k) {
        // Counts how often the taker is asked about Escape.
        taken += k == KeyCode::Escape;
        return k == KeyCode::Escape;
    });
    for (bool c : {true, false}) {
        SCOPED_TRACE(c ? "captured" : "not captured");
        captured = c;
        taken = 0;
        Input::PressKey(KeyCode::Escape);
        UiTestScene::Frame();
        EXPECT_EQ(Input::GetCapturedKeyDown(KeyCode::Escape), c);
        // With the keyboard captured the taker is not asked. Otherwise it is asked once, for the
        // press, as the release is taken without asking.
        EXPECT_EQ(taken, c ? 0 : 1);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    }
    Input::RemoveKeyCapture(taker);
}

}  // namespace
}  // namespace Engine
