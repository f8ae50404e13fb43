#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "app/cash/CashMgr.h"
#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// The red packet of the cash economy: a closed packet the player opens with a rewarded video (a
// won level's packet, a lucky pocket found in play) or an opened one with the coupons got, over
// the progress toward the first withdrawal product and the cash balance. Closing it runs, once,
// the next step its opener handed over (for a won level: the next level).
//
// Open parameters: [int32 coupons, bool closed, action or none, PocketMoneyType].
class GetMoneyTakeItWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(GetMoneyTakeItWindow, "Pellimorne.App.GetMoneyTakeItWindow")
public:
    using Action = std::function<void()>;

    void OnInit() override;
    bool IsAutoFixNotchScreen() const override { return true; }
    float OffsetIfNotchScreen() const override { return 0; }
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    // Closes while the close button shows; otherwise the key goes to the windows beneath.
    bool OnEscapeActive() override;

    // The close buttons, the back key and the cash manager's failure step.
    void CloseSelfWinodw();
    // HTTPMsgReceive_UserInfoEventArgs: progress, coupons got, balance.
    void FreshInfo(const std::any& sender, Framework::Event::AppEventArgs* e);
    // The packet has been paid: the amount the server paid, the opened packet.
    void OnWatchAdsSuccess();
    // OnWatchAdsSuccess as handed to the cash manager's flows, bound to this opening: one that
    // arrives after the window began closing, or for an earlier opening of the pooled window,
    // does nothing.
    Action PaidStep();

    void On_Btn_Open_Clicked(InputUIOnClickEvent* e);
    void On_Btn_OpenWindows_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);
    void On_Btn_WatchAds_Clicked(InputUIOnClickEvent*) {}

    int32_t GoldNum() const { return _goldNum; }
    bool NeedAds() const { return _needAds; }
    AppComponent::PocketMoneyType PocketType() const { return _pocketType; }

private:
    void ResetValues();
    void RegisterEvents();
    bool CloseShown();

    Engine::Ref<Engine::UIView> _panel;
    bool _rdyClose = false;
    int32_t _goldNum = 0;
    bool _needAds = false;
    Action _nextAction;
    AppComponent::PocketMoneyType _pocketType = AppComponent::PocketMoneyType::LuckPocket;
    // Counts openings, so timers and callbacks of an earlier opening find their window gone.
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
