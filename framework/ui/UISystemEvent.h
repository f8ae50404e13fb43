#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "framework/ui/UIEvent.h"

namespace Pellimorne::Framework::UI {

// The static hub of window lifecycle events. Listeners for every window run before the listeners
// for one window name; within one list they run in the order added, and one that throws stops
// the rest of its list only.
class UISystemEvent {
public:
    using EventMap = std::map<UIEvent, UICallBackList>;

    static EventMap& s_allUIEvents();
    static std::map<std::string, EventMap>& s_singleUIEvents();

    static void RegisterAllUIEvent(UIEvent UIEvent, UICallBack CallBack);
    static void RemoveAllUIEvent(UIEvent UIEvent, const UICallBack& l_CallBack);
    static void RegisterEvent(const std::string& UIName, UIEvent UIEvent, UICallBack CallBack);
    static void RemoveEvent(const std::string& UIName, UIEvent UIEvent, const UICallBack& CallBack);
    static void Dispatch(UIWindowBase* UI, UIEvent UIEvent, const std::vector<std::any>& objs);
};

}  // namespace Pellimorne::Framework::UI
