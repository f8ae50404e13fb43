#include "app/cash/AdTypes.h"

#include "app/cash/RewardCountDownWindow.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"

namespace Pellimorne::App {

void RegisterAdTypes() {
    Engine::TypeRegistry<Engine::Component>::Instance().Register<RewardCountDownWindow>();
}

}  // namespace Pellimorne::App
