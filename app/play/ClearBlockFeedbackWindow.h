#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

namespace Engine {
class Image;
}

namespace Pellimorne::App {

// The praise banner after every cleared group: an image and a sound for four tiles and more,
// nothing for fewer; it closes itself after one second.
class ClearBlockFeedbackWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(ClearBlockFeedbackWindow, "Pellimorne.App.ClearBlockFeedbackWindow")
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    // Shows the praise for a count of cleared tiles.
    void Display(int32_t count);

private:
    Engine::Ref<Engine::Image> m_Img_four, m_Img_five, m_Img_six, m_Img_seven, m_Img_eight;
};

}  // namespace Pellimorne::App
