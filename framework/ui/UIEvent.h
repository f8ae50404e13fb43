#pragma once

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Delegate.h"

namespace Pellimorne::Framework::UI {

class UIWindowBase;

// The steps of a window's life that listeners can follow.
enum class UIEvent : int32_t {
    OnOpen = 0,
    OnOpened = 1,
    OnClose = 2,
    OnClosed = 3,
    OnHide = 4,
    OnShow = 5,
    OnInit = 6,
    OnDestroy = 7,
    OnRefresh = 8,
    OnStartEnterAnim = 9,
    OnCompleteEnterAnim = 10,
    OnStartExitAnim = 11,
    OnCompleteExitAnim = 12,
};

std::string_view UIEventName(UIEvent e);

// The callback of opens, closes and lifecycle listeners.
using UICallBack = Engine::Delegate<void(UIWindowBase* UI, const std::vector<std::any>& objs)>;
using UICallBackList =
    Engine::MulticastDelegate<void(UIWindowBase* UI, const std::vector<std::any>& objs)>;
// The completion a window's enter or exit animation calls, exactly once.
using UIAnimCallBack = Engine::Delegate<void(UIWindowBase* UIbase, UICallBack callBack,
                                             const std::vector<std::any>& objs)>;

}  // namespace Pellimorne::Framework::UI
