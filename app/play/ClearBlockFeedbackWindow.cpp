#include "app/play/ClearBlockFeedbackWindow.h"

#include "app/play/PlayStandIns.h"
#include "app/shell/AppBoot.h"
#include "app/shell/TimerComponent.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

void ClearBlockFeedbackWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    m_Img_four = GetImage("Img_four");
    m_Img_five = GetImage("Img_five");
    m_Img_six = GetImage("Img_six");
    m_Img_seven = GetImage("Img_seven");
    m_Img_eight = GetImage("Img_eight");
}

void ClearBlockFeedbackWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    for (auto* img : {m_Img_four.Get(), m_Img_five.Get(), m_Img_six.Get(), m_Img_seven.Get(),
                      m_Img_eight.Get()})
        if (img) img->SetColor({1, 1, 1, 0});
    int32_t count = 0;
    if (!m_OpenUIParams.empty())
        if (const auto* n = std::any_cast<int32_t>(&m_OpenUIParams[0])) count = *n;
    Display(count);
}

void ClearBlockFeedbackWindow::Display(int32_t count) {
    Engine::Image* image = nullptr;
    const char* sound = nullptr;
    if (count >= 8)
        image = m_Img_eight.Get(), sound = "s_eight";
    else if (count == 7)
        image = m_Img_seven.Get(), sound = "s_seven";
    else if (count == 6)
        image = m_Img_six.Get(), sound = "s_six";
    else if (count == 5)
        image = m_Img_five.Get(), sound = "s_five";
    else if (count == 4)
        image = m_Img_four.Get(), sound = "s_four";
    if (sound) {
        GameplaySoundsStandIn::Play(sound);
        if (image) image->SetColor({1, 1, 1, 1});
    }
    if (auto* timer = AppComponent::AppBoot::Timer()) {
        timer->Post2Scale(
            [](int32_t) {
                if (Framework::UI::UIManager::GetUI<ClearBlockFeedbackWindow>())
                    Framework::UI::UIManager::CloseUIWindow<ClearBlockFeedbackWindow>(true);
            },
            1.0f);
    }
}

bool ClearBlockFeedbackWindow::OnEscapeActive() {
    if (Escape2CloseWindow())
        Framework::UI::UIManager::CloseUIWindow<ClearBlockFeedbackWindow>(true);
    return true;
}

}  // namespace Pellimorne::App
