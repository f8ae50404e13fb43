#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class Animator;
class SkeletonFigure;
class UIView;
}  // namespace Engine

namespace Pellimorne::App {

// Lucky crit: a meter that rewarded videos raise on the server, with three red pockets to claim
// at 25 %, 60 % and 100 %. It shows the response store's crit degree and animates towards each
// new value; every claim goes to the cash manager.
class GetMoneyLuckyCritWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(GetMoneyLuckyCritWindow, "Pellimorne.App.GetMoneyLuckyCritWindow")
public:
    static constexpr float kThresholds[3] = {0.25f, 0.6f, 1.0f};
    // The opening figure's length: the opened pocket shows when it ends.
    static constexpr float kOpenAnimSeconds = 0.83f;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    // A claimed pocket has been paid: the pocket opens (run by the cash manager and again by the
    // reward-pocket window as it closes).
    void OnGet10Money() { OnGetMoney(0); }
    void OnGet30Money() { OnGetMoney(1); }
    void OnGet60Money() { OnGetMoney(2); }

    // The progress display of the slider's value.
    void OnSliderValueChanged(float value);
    // The meter at the slider's value: the done text, the catch-up overlay, marks and glows.
    void FreshBtn(float v);

    void On_Btn_adbaoji_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);
    void On_Btn_wenhao_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Back_Clicked(InputUIOnClickEvent* e);
    void On_Btn_10_Clicked(InputUIOnClickEvent*) { ClaimPocket(0); }
    void On_Btn_30_Clicked(InputUIOnClickEvent*) { ClaimPocket(1); }
    void On_Btn_60_Clicked(InputUIOnClickEvent*) { ClaimPocket(2); }

    float Process() const { return _process; }
    int32_t CurrentPocketIndex = 0;

private:
    void ResetWindow();
    void FreshInfo();
    void FreshPockets();
    void ClaimPocket(int32_t index);
    void OnGetMoney(int32_t index);
    void OnAdClose();
    void OnCritAdRewarded();
    void OnCritTaskFresh();
    void CloseDesc();
    void CloseWindow();
    void Flash(const std::string& white, const std::string& yellow);
    bool IsShowing() const;
    void SetImageEnabled(const std::string& name, bool enabled);
    bool PocketOpened(int32_t index) const;
    Engine::Animator* PocketAnimator(int32_t index) const;

    float _process = 0;
    bool _adsDone = false;
    bool _pocket10IsOpened = false;
    bool _pocket30IsOpened = false;
    bool _pocket60IsOpened = false;
    Engine::Ref<Engine::UIView> _panel;
    Engine::Ref<Engine::UIView> _descPanel;
    std::array<Engine::Ref<Engine::SkeletonFigure>, 3> _figures;
    std::array<Engine::Ref<Engine::Animator>, 3> _animators;
    // Counts openings, so a timer of an earlier opening leaves a later one alone.
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
