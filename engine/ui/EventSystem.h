#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/EventData.h"

namespace Engine {

// Turns the pointer into UI events: a press goes to the top-most graphic under the pointer that
// is a raycast target (graphics are hit in reverse draw order, so what is drawn on top wins), and
// from there up to the nearest handler; then drags with their deltas, the release and the click.
// It also keeps the selected object, which typed text and editing keys go to. The first enabled
// event system is the current one; with none, the UI takes no input.
class EventSystem : public Behaviour {
    PELLI_COMPONENT(EventSystem, "Engine.EventSystem")
public:
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return m_selected.Get(); }
    // Deselects the old object and selects the new one (null for none).
    void SetSelectedGameObject(GameObject* object);
    bool AlreadySelecting() const { return m_selecting; }
    // Pixels the pointer must move after a press before a drag begins.
    int PixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_dragThreshold = pixels; }

    // Every raycast-target graphic under a screen point, top-most first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const;
    // Whether the pointer's last position is over a UI object.
    bool IsPointerOverGameObject() const;
    const PointerEventData& Pointer() const { return m_pointer; }
    bool IsPointerPressed() const { return m_pressed; }

    // The pointer and keyboard, fed by the input module.
    void ProcessPointerDown(Vector2 screen);
    void ProcessPointerMove(Vector2 screen);
    void ProcessPointerUp(Vector2 screen);
    void ProcessScroll(Vector2 screen, Vector2 delta);
    void ProcessTextInput(const std::string& utf8);
    void ProcessKeyDown(KeyCode key);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    RaycastResult Hit(Vector2 screen) const;
    void EnterExit(GameObject* over);

    Ref<GameObject> m_selected;
    bool m_selecting = false;
    int m_dragThreshold = 10;
    PointerEventData m_pointer;
    bool m_pressed = false;
};

}  // namespace Engine
