#include "framework/ui/UIDoozyWindowBase.h"

#include "engine/views/UIView.h"

namespace Pellimorne::Framework::UI {

void UIDoozyWindowBase::HideAllViewsInstantly() {
    for (Engine::UIView* view : GetGameObject()->GetComponentsInChildren<Engine::UIView>(true))
        view->Hide(true);
}

void UIDoozyWindowBase::OnInit() {
    UIWindowBase::OnInit();
    HideAllViewsInstantly();
    m_AnimTime = 0;
    hasAnimView = false;
    m_AnimView = GetGameObject()->GetComponent<Engine::UIView>();
    if (Engine::UIView* view = m_AnimView.Get()) {
        view->onVisibilityChanged += Engine::MakeDelegate(this, &UIDoozyWindowBase::UpdateViewTime);
        hasAnimView = true;
    }
}

void UIDoozyWindowBase::OnOpen() {
    UIWindowBase::OnOpen();
    HideAllViewsInstantly();
    if (hasAnimView) {
        if (Engine::UIView* view = m_AnimView.Get()) view->Show();
    }
}

Engine::Routine UIDoozyWindowBase::EnterAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                             std::vector<std::any> objs) {
    if (!hasAnimView) {
        animComplete(this, callBack, objs);
        co_await Engine::EndOfFrame();
        co_return;
    }
    m_AnimTime = 0;
    while (true) {
        co_await Engine::EndOfFrame();
        if (m_AnimTime >= 1) break;
    }
    animComplete(this, callBack, objs);
    co_await Engine::EndOfFrame();
}

Engine::Routine UIDoozyWindowBase::ExitAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                            std::vector<std::any> objs) {
    if (!hasAnimView) {
        animComplete(this, callBack, objs);
        co_await Engine::EndOfFrame();
        co_return;
    }
    if (Engine::UIView* view = m_AnimView.Get()) view->Hide();
    m_AnimTime = 1;
    while (true) {
        co_await Engine::EndOfFrame();
        if (m_AnimTime <= 0) break;
    }
    animComplete(this, callBack, objs);
    co_await Engine::EndOfFrame();
}

}  // namespace Pellimorne::Framework::UI
