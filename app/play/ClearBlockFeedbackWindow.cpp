/*
 * Shows one praise image with its sound, chosen by the number of tiles cleared, and closes the
 * window a second later. OnInit looks the images up once; OnOpen makes them transparent, reads the
 * count from the first open parameter and hands it to Display. Display also starts the close timer
 * for counts that earn no praise.
 */
#include "app/play/ClearBlockFeedbackWindow.h"

#include <algorithm>

#include "app/shell/AppBoot.h"
#include "app/shell/AudioMgr.h"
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
    // Hidden through alpha, so that an image left visible by an earlier opening does not stay
    // beside the new one.
    for (auto* img : {m_Img_four.Get(), m_Img_five.Get(), m_Img_six.Get(), m_Img_seven.Get(),
                      m_Img_eight.Get()})
        if (img) img->SetColor({1, 1, 1, 0});
    int32_t count = 0;
    // The pointer form of any_cast gives null unless the parameter holds exactly an int32_t; the
    // count then stays 0 and no praise shows.
    if (!m_OpenUIParams.empty())
        if (const auto* n = std::any_cast<int32_t>(&m_OpenUIParams[0])) count = *n;
    Display(count);
}

void ClearBlockFeedbackWindow::Display(int32_t count) {
    // The praise image and sound by the number of tiles cleared; nothing below four.
    struct Praise {
        Engine::Image* image;
        void (*sound)(bool, int32_t);
    };
    const Praise praise[] = {{m_Img_four.Get(), &AudioMgr::Sound_5},
                             {m_Img_five.Get(), &AudioMgr::Sound_6},
                             {m_Img_six.Get(), &AudioMgr::Sound_7},
                             {m_Img_seven.Get(), &AudioMgr::Sound_8},
                             {m_Img_eight.Get(), &AudioMgr::Sound_9}};
    if (count >= 4) {
        // A count of 4 gives index 0, 7 gives 3, and 12 is capped to 8 and gives 4.
        const Praise& p = praise[std::min(count, 8) - 4];
        p.sound(false, -1);
        if (p.image) p.image->SetColor({1, 1, 1, 1});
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
