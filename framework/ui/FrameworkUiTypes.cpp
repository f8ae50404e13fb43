/*
 * Enters the window system's component classes into the engine's shared component registry, which
 * lets templates name them. It runs straight through with one Register call per class and keeps no
 * state of its own. The names come from the classes, as with the PELLI_COMPONENT line in
 * DragUIInput. The toast classes are not in the list, since they are plain objects that Show
 * creates itself.
 */
#include "framework/ui/FrameworkUiTypes.h"

#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "framework/ui/AnimSystem.h"
#include "framework/ui/CircleGuidanceController.h"
#include "framework/ui/CurvedText.h"
#include "framework/ui/DragAcceptor.h"
#include "framework/ui/DragUIInput.h"
#include "framework/ui/Empty4Raycast.h"
#include "framework/ui/FontChooserComponent.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/GuidanceEventPenetrate.h"
#include "framework/ui/Guide3DMaskWindow.h"
#include "framework/ui/GuideHeightLightComponent.h"
#include "framework/ui/GuideMaskImage.h"
#include "framework/ui/GuideWindowBase.h"
#include "framework/ui/HoleImage.h"
#include "framework/ui/HorizontalCenterLayout.h"
#include "framework/ui/IUListView.h"
#include "framework/ui/ImageLoadComponent.h"
#include "framework/ui/LayerSort.h"
#include "framework/ui/LongPressAcceptor.h"
#include "framework/ui/MaskWord.h"
#include "framework/ui/MaterialImage.h"
#include "framework/ui/MouseDownUp.h"
#include "framework/ui/RandomString.h"
#include "framework/ui/TextPro.h"
#include "framework/ui/TextVirtical.h"
#include "framework/ui/UGUIJoyStick.h"
#include "framework/ui/UIAnimManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIDoozyWindowBase.h"
#include "framework/ui/UILayerManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIModelShowTool.h"
#include "framework/ui/UIStackManager.h"
#include "framework/ui/UIStyleComponent.h"
#include "framework/ui/UITextStyleManager.h"
#include "framework/ui/UITools.h"
#include "framework/ui/UIWindowBase.h"
#include "framework/ui/WorldUI.h"

namespace Pellimorne::Framework::UI {

// A new component needs both its header above and a line here. The compiler does not notice a
// forgotten line: the class still builds, but this function leaves it out of the registry.
void RegisterFrameworkUiTypes() {
    // Bound as a reference, so the entries go into the one shared registry and not into a local
    // copy.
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
    // Registered in its own right although its base UIWindowBase is listed too: a call covers the
    // one class it names, not the classes derived from it.
    components.Register<DragUIInput>();
    // Adds no behaviour to its base graphic, yet needs its entry so that a template can ask for it
    // by name.
    components.Register<Empty4Raycast>();
    components.Register<FontChooserComponent>();
    components.Register<ImageLoadComponent>();
    components.Register<LayerSort>();
    components.Register<MaterialImage>();
    components.Register<MouseDownUp>();
    components.Register<UIStyleComponent>();
    components.Register<UITools>();
    components.Register<AnimSystem>();
    components.Register<UGridListView>();
    components.Register<UGridOffsetListView>();
    components.Register<USimpleListView>();
    components.Register<USimpleOffsetListView>();
    components.Register<USimpleDiffSizeListView>();
    components.Register<UGUIJoyStick>();
    components.Register<UGUIJoyStickBase>();
    components.Register<UGUIJoyStick_Ro>();
    components.Register<UGUIJoyStick_BgMove>();
    components.Register<UGUIJoyStick_hide>();
    components.Register<WorldUI>();
    // Some classes, such as this one, RectGuidanceController and ModelRotate, have no include
    // bearing their name and arrive through another header above. An include that seems unneeded
    // may therefore be what declares them.
    components.Register<WorldUIBindPos>();
    components.Register<WorldUIBindTransform>();
    components.Register<UITextStyleComponent>();
    components.Register<MaskWord>();
    components.Register<RandomString>();
    components.Register<TextPro>();
    components.Register<TextVirtical>();
    components.Register<CurvedText>();
    components.Register<Gradient>();
    components.Register<HoleImage>();
    components.Register<GuideMaskImage>();
    components.Register<GuidanceEventPenetrate>();
    components.Register<CircleGuidanceController>();
    components.Register<RectGuidanceController>();
    components.Register<GuideHeightLightComponent>();
    components.Register<GuideWindowBase>();
    components.Register<Guide3DMaskWindow>();
    components.Register<ModelRotate>();
}

}  // namespace Pellimorne::Framework::UI
