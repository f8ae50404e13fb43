#pragma once

#include "engine/Delegate.h"
#include "framework/ui/UIWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// The privacy-consent window: agreeing is the one place that records the player's consent; it
// hides the window and runs the opener's action on the next relay update. Refusing quits.
class UserPrivacyAgreeWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(UserPrivacyAgreeWindow, "Pellimorne.App.UserPrivacyAgreeWindow")
public:
    using Action = Engine::Delegate<void()>;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}

    void On_Btn_Agree_Clicked(InputUIOnClickEvent* e);
    void On_Btn_DisAgree_Clicked(InputUIOnClickEvent* e);
    void On_Btn_privacyXieyi_Clicked(InputUIOnClickEvent* e);
    void On_Btn_userXieyi_Clicked(InputUIOnClickEvent* e);

    Action OnAgreeBtnClickAction;
};

}  // namespace Pellimorne::App
