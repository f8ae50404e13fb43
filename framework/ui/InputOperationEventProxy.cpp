/*
 * Runs the registered event creators once per frame update while input is on, and passes operation
 * events to InputManager by class name. Init must be called first to hook Update into the updater.
 */
#include "framework/ui/InputOperationEventProxy.h"

#include <exception>

#include "framework/content/UniUpdater.h"
#include "framework/core/Log.h"
#include "framework/core/UpdateEventArgs.h"
#include "framework/ui/InputManager.h"

using Pellimorne::Framework::Log;

std::vector<IInputOperationEventCreator*>& InputOperationEventProxy::s_creates() {
    static auto& list = *new std::vector<IInputOperationEventCreator*>();
    return list;
}

void InputOperationEventProxy::Init() {
    Pellimorne::Framework::UniUpdater::Instance()->Uni_Update += &InputOperationEventProxy::Update;
}

void InputOperationEventProxy::Update(const std::any&,
                                      Pellimorne::Framework::Event::UpdateEventArgs*) {
    if (!IsActive()) return;
    // Loops over a copy, so a creator may change the registered list while it runs.
    std::vector<IInputOperationEventCreator*> creators = s_creates();
    for (IInputOperationEventCreator* creator : creators) {
        // Caught per creator, so one that throws does not stop those after it.
        try {
            creator->EventTriggerLogic();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

void InputOperationEventProxy::DispatchInputOperationEvent(
    IInputOperationEventBase* inputOperationEventBase, const std::string& eventName) {
    if (!IsActive()) return;
    InputManager::Dispatch(eventName, inputOperationEventBase);
}
