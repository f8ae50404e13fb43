#pragma once

#include "framework/ui/UIWindowBase.h"

class InputUIOnClickEvent;

namespace View::Promotion {
class PromotionAppsWindowScrollView;
}

namespace Pellimorne::App {

// The list of other games the server promotes, one cell each. While it is open the board's
// extra clicks are paused.
class PromotionAppsWindow : public Framework::UI::UIWindowBase {
    PELLI_COMPONENT(PromotionAppsWindow, "Pellimorne.App.PromotionAppsWindow")
public:
    bool IsAutoFixNotchScreen() const override { return true; }
    float OffsetIfNotchScreen() const override { return 0; }
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    bool OnEscapeActive() override;

    void On_Btn_close_Clicked(InputUIOnClickEvent* e);
    View::Promotion::PromotionAppsWindowScrollView* ScrollView() const;

private:
    void CloseWindow();
};

}  // namespace Pellimorne::App
