#pragma once

#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Pellimorne::App {

// The frame around an in-app agreement page: its title and a close button; closing (or the back
// key) also closes the web view.
class XieyiWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(XieyiWindow, "Pellimorne.App.XieyiWindow")
public:
    void OnInit() override;
    bool IsAutoFixNotchScreen() const override { return false; }
    void OnOpen() override;
    void OnClose() override {}
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    void OnCloseBtnClick(InputUIOnClickEvent* e);
};

// The frame around the rank page: title, close, and the share and rename calls the page may bind.
class WebBroserWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(WebBroserWindow, "Pellimorne.App.WebBroserWindow")
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}
    bool Escape2CloseWindow() const override { return true; }
    bool OnEscapeActive() override;

    void OnCloseBtnClick(InputUIOnClickEvent* e);
    void OnClickShare();
    void ShareGame();
    void OnChangeName();
};

}  // namespace Pellimorne::App
