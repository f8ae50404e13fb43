/*
 * Enters the engine's component types in the shared component registry, one call per type, so that
 * a template's type names can be turned into components.
 */
#include "engine/ui/UiComponents.h"

#include "engine/TypeInfo.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/views/Animator.h"
#include "engine/views/SkeletonFigure.h"
#include "engine/views/UIView.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace Engine {

void RegisterUiComponents() {
    // Held by reference because the registrations must land in the shared instance and not in a
    // local copy.
    auto& r = TypeRegistry<Component>::Instance();
    r.Register<RectTransform>();
    r.Register<Canvas>();
    r.Register<CanvasScaler>();
    r.Register<CanvasGroup>();
    r.Register<GraphicRaycaster>();
    r.Register<Text>();
    r.Register<Image>();
    r.Register<RawImage>();
    r.Register<Mask>();
    // Each call covers just the type it names: Toggle derives from Selectable, yet both have their
    // own line, and a new component type needs one too before templates can use it.
    r.Register<Selectable>();
    r.Register<Button>();
    r.Register<Toggle>();
    r.Register<Slider>();
    r.Register<InputField>();
    r.Register<ScrollRect>();
    r.Register<EventSystem>();
    r.Register<TouchInput>();
    r.Register<UIView>();
    r.Register<SkeletonFigure>();
    r.Register<Animator>();
    r.Register<Camera>();
    r.Register<SpriteRenderer>();
    r.Register<BoxCollider2D>();
}

}  // namespace Engine
