/*
 * Adds the play manager's window classes to the engine's component registry, each by its type
 * alone. A new window of this group needs its header above and an entry here.
 */
#include "app/play/PlayMgrTypes.h"

#include "app/play/CustomerServiceWindow.h"
#include "app/play/MainWindow.h"
#include "app/play/ReadyQuitWindow.h"
#include "app/play/SettingWindow.h"
#include "app/play/StartTipWindow.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace Pellimorne::App {

void RegisterPlayManagerTypes() {
    // Bound by reference, since entries added to a copy would not reach the shared registry.
    auto& components = Engine::TypeRegistry<Engine::Component>::Instance();
    components.Register<MainWindow>();
    components.Register<StartTipWindow>();
    components.Register<SettingWindow>();
    components.Register<CustomerServiceWindow>();
    components.Register<ContackUsWindow>();
    components.Register<ReadyQuitWindow>();
    components.Register<OpenNotifySettingWindow>();
}

}  // namespace Pellimorne::App
