/*
 * Puts the core's six managers, from events to timers, into the engine's type registry for
 * PellimorneFrameworkModule. A new core module needs its own line here to be creatable through
 * that registry.
 */
#include "framework/core/RegisterFrameworkCoreTypes.h"

#include "engine/TypeInfo.h"
#include "framework/core/DataNodeManager.h"
#include "framework/core/EventManager.h"
#include "framework/core/FsmManager.h"
#include "framework/core/ProcedureManager.h"
#include "framework/core/TimeManager.h"
#include "framework/core/TimerManager.h"

namespace Pellimorne::Framework {

void RegisterFrameworkCoreTypes() {
    auto& modules = Engine::TypeRegistry<PellimorneFrameworkModule>::Instance();
    modules.Register<Event::EventManager>();
    modules.Register<Fsm::FsmManager>();
    modules.Register<Procedure::ProcedureManager>();
    modules.Register<DataNode::DataNodeManager>();
    modules.Register<Timer::TimeManager>();
    modules.Register<Timer::TimerManager>();
}

}  // namespace Pellimorne::Framework
