#pragma once

#include <any>
#include <vector>

#include "engine/Behaviour.h"
#include "framework/ui/UIEvent.h"

namespace Pellimorne::Framework::UI {

class UIWindowBase;

// Runs windows' enter and exit animations as routines on its own object, so they keep running
// while a window's object is inactive.
class UIAnimManager : public Engine::Behaviour {
    PELLI_COMPONENT(UIAnimManager, "Pellimorne.Framework.UI.UIAnimManager")
public:
    void StartEnterAnim(UIWindowBase* UIbase, UICallBack callBack, std::vector<std::any> objs);
    void EndEnterAnim(UIWindowBase* UIbase, UICallBack callBack, const std::vector<std::any>& objs);
    void StartExitAnim(UIWindowBase* UIbase, UICallBack callBack, std::vector<std::any> objs);
    void EndExitAnim(UIWindowBase* UIbase, UICallBack callBack, const std::vector<std::any>& objs);
};

}  // namespace Pellimorne::Framework::UI
