/*
 * Gathers the type registrations of the whole game into one call: engine components first, then
 * the framework's core, data, content, pool and UI types, and last the app's shell, play tables
 * and play managers. A new group of types needs its registration call added to this list.
 */
#include "app/shell/GameTypes.h"

#include "app/play/AppPlayTables.h"
#include "app/play/PlayMgrTypes.h"
#include "app/shell/AppShellTypes.h"
#include "engine/SceneSerializer.h"
#include "framework/content/FrameworkContentModules.h"
#include "framework/core/RegisterFrameworkCoreTypes.h"
#include "framework/data/FrameworkDataModules.h"
#include "framework/pool/FrameworkPoolTypes.h"
#include "framework/ui/FrameworkUiTypes.h"

namespace Pellimorne::App {

void RegisterGameTypes() {
    Engine::SceneSerializer::RegisterEngineComponents();
    Framework::RegisterFrameworkCoreTypes();
    Framework::FrameworkDataModules::Register();
    Framework::FrameworkContentModules::Register();
    Framework::ObjectPool::RegisterFrameworkPoolTypes();
    Framework::UI::RegisterFrameworkUiTypes();
    RegisterAppShellTypes();
    AppPlayTables::Register();
    RegisterPlayManagerTypes();
}

}  // namespace Pellimorne::App
