#include "app/play/PlayMgrTypes.h"

#include "app/play/GuideWindow.h"
#include "app/play/MainWindow.h"
#include "app/play/StartTipWindow.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace Pellimorne::App {

void RegisterPlayManagerTypes() {
    auto& components = Engine::TypeRegistry<Engine::Component>::Instance();
    components.Register<MainWindow>();
    components.Register<StartTipWindow>();
    components.Register<GuideWindow>();
}

}  // namespace Pellimorne::App
