/*
 * Ties a window's enter and exit steps to the view on its own object. The view reports its
 * visibility to UpdateViewTime, and PlayView waits frame by frame until that value reaches the
 * wanted end. OnOpen starts the show, so EnterAnim just waits for it, while ExitAnim also starts
 * the hide.
 */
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

Engine::Routine UIDoozyWindowBase::PlayView(bool show, UIAnimCallBack animComplete,
                                            UICallBack callBack, std::vector<std::any> objs) {
    if (!hasAnimView) {
        // Without an own view nothing would ever move m_AnimTime, so the animation completes at
        // once.
        animComplete(this, callBack, objs);
        co_await Engine::EndOfFrame();
        co_return;
    }
    if (!show) {
        if (Engine::UIView* view = m_AnimView.Get()) view->Hide();
    }
    // Starting from the opposite end keeps a value left by the previous animation from ending the
    // wait at once.
    m_AnimTime = show ? 0.0f : 1.0f;
    while (true) {
        co_await Engine::EndOfFrame();
        if (show ? m_AnimTime >= 1 : m_AnimTime <= 0) break;
    }
    animComplete(this, callBack, objs);
    co_await Engine::EndOfFrame();
}

Engine::Routine UIDoozyWindowBase::EnterAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                             std::vector<std::any> objs) {
    return PlayView(true, std::move(animComplete), std::move(callBack), std::move(objs));
}

Engine::Routine UIDoozyWindowBase::ExitAnim(UIAnimCallBack animComplete, UICallBack callBack,
                                            std::vector<std::any> objs) {
    return PlayView(false, std::move(animComplete), std::move(callBack), std::move(objs));
}

}  // namespace Pellimorne::Framework::UI
