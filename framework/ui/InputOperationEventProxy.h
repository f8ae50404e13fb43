#pragma once

#include <any>
#include <string>
#include <vector>

#include "framework/ui/IInputOperationEventBase.h"
#include "framework/ui/IInputProxyBase.h"

namespace Pellimorne::Framework::Event {
class UpdateEventArgs;
}

// Something that produces operation events each frame (none is registered by the game).
class IInputOperationEventCreator {
public:
    virtual ~IInputOperationEventCreator() = default;
    virtual void EventTriggerLogic() = 0;
};

// Operation events that do not come from a UI component: registered creators run every frame
// while input is on, and their events are dispatched by class name.
class InputOperationEventProxy : public IInputProxyBase {
public:
    static void Init();
    static void Update(const std::any& sender, Pellimorne::Framework::Event::UpdateEventArgs* e);
    static void DispatchInputOperationEvent(IInputOperationEventBase* inputOperationEventBase,
                                            const std::string& eventName);
    static std::vector<IInputOperationEventCreator*>& s_creates();
};
