#pragma once

#include "engine/Object.h"
#include "framework/ui/UIWindowBase.h"

namespace Engine {
class UIView;
}

namespace Pellimorne::Framework::UI {

// A window whose show and hide are played by the animated view on its own object: the enter
// animation ends once the view is fully shown, the exit animation once it is fully hidden. The
// views below it are hidden at init and at every open.
class UIDoozyWindowBase : public UIWindowBase {
    PELLI_COMPONENT(UIDoozyWindowBase, "Pellimorne.Framework.UI.UIDoozyWindowBase")
public:
    Engine::Ref<Engine::UIView> m_AnimView;
    float m_AnimTime = 0;
    bool hasAnimView = false;

    void OnInit() override;
    void OnOpen() override;
    Engine::Routine EnterAnim(UIAnimCallBack animComplete, UICallBack callBack,
                              std::vector<std::any> objs) override;
    Engine::Routine ExitAnim(UIAnimCallBack animComplete, UICallBack callBack,
                             std::vector<std::any> objs) override;

    void UpdateViewTime(float progress) { m_AnimTime = progress; }

private:
    void HideAllViewsInstantly();
    // Waits until the own view is fully shown (or hidden), then completes the animation.
    Engine::Routine PlayView(bool show, UIAnimCallBack animComplete, UICallBack callBack,
                             std::vector<std::any> objs);
};

}  // namespace Pellimorne::Framework::UI
