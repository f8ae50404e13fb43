#include "framework/ui/UIAnimManager.h"

#include <exception>

#include "framework/core/Log.h"
#include "framework/ui/UISystemEvent.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

void UIAnimManager::StartEnterAnim(UIWindowBase* UIbase, UICallBack callBack,
                                   std::vector<std::any> objs) {
    UISystemEvent::Dispatch(UIbase, UIEvent::OnStartEnterAnim, {});
    UIbase->TrackAnimRoutine(StartRoutine(UIbase->EnterAnim(
        UIAnimCallBack(this, &UIAnimManager::EndEnterAnim), std::move(callBack), std::move(objs))));
}

void UIAnimManager::EndEnterAnim(UIWindowBase* UIbase, UICallBack callBack,
                                 const std::vector<std::any>& objs) {
    try {
        UISystemEvent::Dispatch(UIbase, UIEvent::OnCompleteEnterAnim, {});
        UIbase->OnCompleteEnterAnim();
        UIbase->windowStatus = UIWindowBase::WindowStatus::Open;
        if (callBack) callBack(UIbase, objs);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void UIAnimManager::StartExitAnim(UIWindowBase* UIbase, UICallBack callBack,
                                  std::vector<std::any> objs) {
    UISystemEvent::Dispatch(UIbase, UIEvent::OnStartExitAnim, {});
    UIbase->TrackAnimRoutine(StartRoutine(UIbase->ExitAnim(
        UIAnimCallBack(this, &UIAnimManager::EndExitAnim), std::move(callBack), std::move(objs))));
}

void UIAnimManager::EndExitAnim(UIWindowBase* UIbase, UICallBack callBack,
                                const std::vector<std::any>& objs) {
    try {
        UISystemEvent::Dispatch(UIbase, UIEvent::OnCompleteExitAnim, {});
        UIbase->OnCompleteExitAnim();
        UIbase->windowStatus = UIWindowBase::WindowStatus::Close;
        if (callBack) callBack(UIbase, objs);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

}  // namespace Pellimorne::Framework::UI
