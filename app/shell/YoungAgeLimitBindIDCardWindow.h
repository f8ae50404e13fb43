#pragma once

#include <string>

#include "app/shell/YoungAgeMgr.h"
#include "engine/Object.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// The real-name window: an explanation first, then the name and identity-number form, checked
// offline before the binding request goes out. Opened with [in game (bool), next step (action)];
// only in game does it have a close button and close itself.
class YoungAgeLimitBindIDCardWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(YoungAgeLimitBindIDCardWindow, "Pellimorne.App.YoungAgeLimitBindIDCardWindow")
public:
    // Shown when the number fails the offline check.
    static constexpr const char* kOfflineWrongText = "身份证号码格式不正确，请核对后重新输入";

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return false; }
    // The back key closes the window when it may close, and counts as handled either way.
    bool OnEscapeActive() override;

    void On_Btn_Close_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Check_Clicked(InputUIOnClickEvent* e);
    void On_Btn_CheckDone_Clicked(InputUIOnClickEvent* e);
    void On_Btn_OpenNameInput_Clicked(InputUIOnClickEvent* e);
    void On_Btn_WrongBack_Clicked(InputUIOnClickEvent* e);

    // Whether a binding request is out (the check button waits for it).
    bool IsBinding() const { return m_binding; }

private:
    void CloseSelf();
    void ShowWrong(const std::string& text);
    std::string InputText(const std::string& name);

    bool _isInGame = false;
    YoungAgeMgr::Action _OnNextStep;
    bool m_binding = false;
    // Bumped at every open: an answer to an earlier opening changes nothing.
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
