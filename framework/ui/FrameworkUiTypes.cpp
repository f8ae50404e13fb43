#include "framework/ui/FrameworkUiTypes.h"

#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "framework/ui/DragAcceptor.h"
#include "framework/ui/HorizontalCenterLayout.h"
#include "framework/ui/LongPressAcceptor.h"
#include "framework/ui/UIAnimManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIDoozyWindowBase.h"
#include "framework/ui/UILayerManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIStackManager.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::Framework::UI {

void RegisterFrameworkUiTypes() {
    auto& components = Engine::TypeRegistry<Engine::Component>::Instance();
    components.Register<UIBase>();
    components.Register<UIWindowBase>();
    components.Register<UIDoozyWindowBase>();
    components.Register<UILayerManager>();
    components.Register<UIStackManager>();
    components.Register<UIAnimManager>();
    components.Register<UIManager>();
    components.Register<LongPressAcceptor>();
    components.Register<DragAcceptor>();
    components.Register<HorizontalCenterLayout>();
}

}  // namespace Pellimorne::Framework::UI
