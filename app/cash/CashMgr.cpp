#include "app/cash/CashMgr.h"

#include "app/net/NetData.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::AppComponent {

void CashMgr::SetUICountLimit() {
    static constexpr const char* kWindows[] = {
        "GetMoneyWatchAdsWindow",  "GetMoneyTakeItWindow",
        "GetMoneyBindIDWindow",    "GetMoneyBindWeChatWindow",
        "GetMoneyStorageWindow",   "GetMoneyEveryDayWindow",
        "GetMoneyLuckyCritWindow", "GetMoneySuccessWindow",
        "GetMoneyShareWindow",     "ShareWindow",
    };
    auto& limits = Framework::UI::UIManager::s_uiRestrict();
    // A limit already in the table is kept.
    for (const char* name : kWindows) limits.try_emplace(name, 1);
}

}  // namespace Pellimorne::AppComponent

namespace Pellimorne::AppComponent {

void CashMgr::OnLevelSuccess(const Action& nextAction) {
    ++m_levelSuccesses;
    if (nextAction) nextAction();
}

void CashMgr::FreshMainBtn(Engine::GameObject* go) {
    if (go == nullptr) return;
    if (App::NetData::IsOpenFullModule != 1) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = go->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);
    Engine::Tweens::Fade(group, 1, 0.5f);
}

void CashMgr::SetMainWindowStorageGold(Engine::Text* txt) {
    if (txt != nullptr) txt->SetText({});
}

void CashMgr::CheckCanClickDaiLingqu(Engine::Text* txt, Engine::Image* img) {
    if (img != nullptr) img->SetEnabled(false);
    auto* timers = Framework::UI::UIManager::TimerMgr();
    if (timers == nullptr) return;
    // A countdown still running is replaced, not doubled.
    if (m_dailingquCount > 0) timers->Cancel(m_dailingquCount);
    _dailingqudelta = 10;
    Engine::Ref<Engine::Text> text(txt);
    Engine::Ref<Engine::Image> dot(img);
    m_dailingquCount = timers->Post2Scale(
        Framework::Timer::TimerCallback([this, text, dot](int32_t) {
            --_dailingqudelta;
            if (_dailingqudelta >= 0) {
                if (Engine::Text* t = text.Get())
                    t->SetText(Framework::Utility::Text::Format("00:{0:d2}", _dailingqudelta));
                return;
            }
            m_dailingquCount = 0;
            if (Engine::Text* t = text.Get()) t->SetText({});
            if (Engine::Image* i = dot.Get()) i->SetEnabled(true);
        }),
        1.0f, 11);
}

}  // namespace Pellimorne::AppComponent
