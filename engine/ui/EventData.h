#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/KeyCode.h"

namespace Engine {

class Camera;
class EventSystem;
class GameObject;
class Graphic;

// What the pointer hit: the object, the graphic, and the camera it was seen through.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Camera* eventCamera = nullptr;
    Vector2 screenPosition;
    int index = 0;  // 0 is the top-most hit
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

// What every UI event carries.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler that uses the event can mark it so.
    void Use() { m_used = true; }
    bool Used() const { return m_used; }
    void Reset() { m_used = false; }

private:
    bool m_used = false;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// The state of the pointer (mouse and touch are one pointer) as the UI handlers see it. Screen
// positions are in pixels with the origin at the bottom left.
class PointerEventData : public BaseEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  // movement since the previous pointer event
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0;  // real time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the object being dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Handlers of UI events, implemented by components. An event reaches the components of one
// object; the event system looks for the nearest object up the hierarchy that handles it.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& e) = 0;
};
// Typed text and editing keys, sent to the selected object.
class ITextInputHandler : public virtual IEventSystemHandler {
public:
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKeyDown(KeyCode key) = 0;
};

}  // namespace Engine
