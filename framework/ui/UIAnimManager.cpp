/*
 * Brackets a window's enter and exit animations with events, a status change and a callback. A
 * start method dispatches the start event, then runs the window's own animation routine on this
 * object, passing it the matching end method along with the caller's callback and arguments. Both
 * end methods go through one helper and differ in event, hook and final status.
 */
#include "framework/ui/UIAnimManager.h"

#include <exception>

#include "framework/core/Log.h"
#include "framework/ui/UISystemEvent.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

namespace {

using Status = UIWindowBase::WindowStatus;

// The end of an enter or exit animation: its event, the window's hook, the status, then the
// callback; a failure is logged.
void EndAnim(UIWindowBase* UIbase, const UICallBack& callBack, const std::vector<std::any>& objs,
             UIEvent completed, void (UIWindowBase::*hook)(), Status status) {
    // An exception skips the steps after it: if the hook throws, the status stays as it was and
    // the callback does not run.
    try {
        UISystemEvent::Dispatch(UIbase, completed, {});
        (UIbase->*hook)();
        // Set before the callback, so that the callback already sees the window as Open or Close.
        UIbase->windowStatus = status;
        if (callBack) callBack(UIbase, objs);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

}  // namespace

void UIAnimManager::StartEnterAnim(UIWindowBase* UIbase, UICallBack callBack,
                                   std::vector<std::any> objs) {
    UISystemEvent::Dispatch(UIbase, UIEvent::OnStartEnterAnim, {});
    // The window is given the started routine to track.
    UIbase->TrackAnimRoutine(StartRoutine(UIbase->EnterAnim(
        UIAnimCallBack(this, &UIAnimManager::EndEnterAnim), std::move(callBack), std::move(objs))));
}

void UIAnimManager::EndEnterAnim(UIWindowBase* UIbase, UICallBack callBack,
                                 const std::vector<std::any>& objs) {
    EndAnim(UIbase, callBack, objs, UIEvent::OnCompleteEnterAnim,
            &UIWindowBase::OnCompleteEnterAnim, Status::Open);
}

void UIAnimManager::StartExitAnim(UIWindowBase* UIbase, UICallBack callBack,
                                  std::vector<std::any> objs) {
    UISystemEvent::Dispatch(UIbase, UIEvent::OnStartExitAnim, {});
    UIbase->TrackAnimRoutine(StartRoutine(UIbase->ExitAnim(
        UIAnimCallBack(this, &UIAnimManager::EndExitAnim), std::move(callBack), std::move(objs))));
}

void UIAnimManager::EndExitAnim(UIWindowBase* UIbase, UICallBack callBack,
                                const std::vector<std::any>& objs) {
    EndAnim(UIbase, callBack, objs, UIEvent::OnCompleteExitAnim, &UIWindowBase::OnCompleteExitAnim,
            Status::Close);
}

}  // namespace Pellimorne::Framework::UI
