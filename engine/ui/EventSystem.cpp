/*
 * Turns raw pointer, scroll and keyboard input into handler calls on UI objects. Each pointer step
 * casts into the draw list, stores the hit in the single shared m_pointer, updates the hover, then
 * calls press, drag or click handlers. m_pressed brackets a press: down sets it, up clears it, and
 * drags happen only in between. Handlers may change the UI or the selection while they run, so
 * several steps read their references again after a call. Text and keys skip the pointer and go to
 * the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/world/EnabledList.h"

namespace Engine {

namespace {

// Longest time between two presses on one object that still raises the click count.
constexpr double kMultiClickSeconds = 0.3;

// An enabled raycaster on any canvas up the parent chain is enough, so nested canvases need none
// of their own. A null canvas gives false.
bool HasRaycaster(const Canvas* canvas) {
    for (const Canvas* c = canvas; c != nullptr; c = c->ParentCanvas())
        for (GraphicRaycaster* r : c->GetGameObject()->GetComponents<GraphicRaycaster>())
            if (r->Enabled()) return true;
    return false;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* g) {
    for (; g != nullptr; g = g->Parent())
        if (g == ancestor) return true;
    return false;
}
}  // namespace

// The first system in the enabled list is the current one; null when the list is empty.
EventSystem* EventSystem::Current() {
    return EnabledList<EventSystem>::Items().empty() ? nullptr
                                                     : EnabledList<EventSystem>::Items().front();
}

void EventSystem::OnEnable() {
    EnabledList<EventSystem>::Add(this);
    Input::EnsureFrameHook();
}

void EventSystem::OnDisable() {
    EnabledList<EventSystem>::Remove(this);
    // A release that arrives later is then ignored by ProcessPointerUp.
    m_pressed = false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A select or deselect handler that tries to change the selection lands here; its request is
    // logged and dropped, so the calls never nest.
    if (m_selecting) {
        Debug::LogError("Attempting to select " + (object ? object->Name() : std::string("null")) +
                        " while already selecting an object.");
        return;
    }
    if (m_selected.Get() == object) return;
    m_selecting = true;
    BaseEventData data;
    ExecuteEvents::Execute<IDeselectHandler>(m_selected.Get(), data, &IDeselectHandler::OnDeselect);
    // Changes between the two calls: OnDeselect still sees the old selection, OnSelect already
    // sees the new one.
    m_selected = object;
    ExecuteEvents::Execute<ISelectHandler>(object, data, &ISelectHandler::OnSelect);
    m_selecting = false;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const {
    results.clear();
    std::vector<UiDrawItem> items;
    Graphic::CollectDrawList(items);
    // Walks the draw list backwards, so what is drawn last is hit first and gets index 0. The
    // cheap flag is tested before the walks up the parents and the geometry test.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->RaycastTarget()) continue;
        GameObject* go = g->GetGameObject();
        if (!CanvasGroup::AllowsRaycasts(go)) continue;
        if (!HasRaycaster(g->GetCanvas())) continue;
        if (!g->Raycast(screen, it->camera)) continue;
        RaycastResult r;
        r.gameObject = go;
        r.graphic = g;
        r.eventCamera = it->camera;
        r.screenPosition = screen;
        r.index = static_cast<int>(results.size());
        results.push_back(r);
    }
}

RaycastResult EventSystem::Hit(Vector2 screen) const {
    std::vector<RaycastResult> results;
    RaycastAll(screen, results);
    if (results.empty()) {
        RaycastResult none;
        none.screenPosition = screen;
        return none;
    }
    return results.front();
}

// Casts again at the last known position, so the answer reflects the UI as it is now.
bool EventSystem::IsPointerOverGameObject() const {
    return Hit(m_pointer.position).IsValid();
}

// Objects above both the old and the new target get no event. Going from C in A/B/C to D in A/D, C
// and then B exit, D enters and A hears nothing. Both exits and enters run from the innermost
// object outwards.
void EventSystem::EnterExit(GameObject* over) {
    GameObject* old = m_pointer.pointerEnter.Get();
    if (old == over) return;
    // Leave the old objects that are not above the new one; enter the new ones not above the old.
    for (GameObject* g = old; g != nullptr; g = g->Parent()) {
        if (over && IsAncestorOrSelf(g, over)) break;
        ExecuteEvents::Execute<IPointerExitHandler>(g, m_pointer,
                                                    &IPointerExitHandler::OnPointerExit);
    }
    m_pointer.pointerEnter = over;
    // The chain is gathered before any enter handler runs, so a handler that moves objects cannot
    // alter who is told.
    std::vector<GameObject*> chain;
    for (GameObject* g = over; g != nullptr; g = g->Parent()) {
        if (old && IsAncestorOrSelf(g, old)) break;
        chain.push_back(g);
    }
    for (GameObject* g : chain)
        ExecuteEvents::Execute<IPointerEnterHandler>(g, m_pointer,
                                                     &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::ProcessPointerDown(Vector2 screen) {
    // A second press without a release first finishes the earlier one at its last position, so its
    // up and end-drag handlers still run.
    if (m_pressed) ProcessPointerUp(m_pointer.position);
    PointerEventData& p = m_pointer;
    p.Reset();
    p.delta = screen - p.position;
    p.position = screen;
    p.pressPosition = screen;
    p.scrollDelta = {};
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.pointerCurrentRaycast = Hit(screen);
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();
    EnterExit(over);

    // Pressing anything but the selection (or its handler) clears the selection; a selectable
    // that takes the press selects itself.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != m_selected.Get())
        SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, p, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still takes the press; otherwise it could
    // never be clicked.
    if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    double now = Time::UnscaledTime();
    // Presses on one object at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3, since each is compared
    // with the one before; another at 1.8 starts again at 1. lastPress comes from the previous
    // release.
    if (press != nullptr && press == p.lastPress.Get() && now - p.clickTime < kMultiClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = press;
    p.rawPointerPress = over;
    // Looked up apart from the press, so a child can take the press while an ancestor takes the
    // drag.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Runs before any movement is judged, so a handler can clear useDragThreshold to make the drag
    // start with the next move.
    if (GameObject* drag = p.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    m_pressed = true;
}

void EventSystem::ProcessPointerMove(Vector2 screen) {
    PointerEventData& p = m_pointer;
    p.Reset();
    p.delta = screen - p.position;
    p.position = screen;
    p.pointerCurrentRaycast = Hit(screen);
    EnterExit(p.pointerCurrentRaycast.gameObject.Get());
    // Hover is kept up to date without a press; what follows needs both a press and a drag target.
    if (!m_pressed) return;
    GameObject* drag = p.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!p.dragging) {
        // Measured from the press position, not from the last move, so slow movement adds up. With
        // a threshold of 10, ending 6 right and 8 up is a distance of exactly 10 and starts the
        // drag.
        Vector2 moved = screen - p.pressPosition;
        if (!p.useDragThreshold || moved.Magnitude() >= static_cast<float>(m_dragThreshold)) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // A drag takes over from the press: the pressed object is released without a click.
    if (p.pointerPress.Get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p,
                                                  &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // Read again, because the handlers called above may have changed it.
    if (GameObject* d = p.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, p, &IDragHandler::OnDrag);
}

void EventSystem::ProcessPointerUp(Vector2 screen) {
    if (!m_pressed) return;
    PointerEventData& p = m_pointer;
    // Catches up with a release at a new place first. This can start a drag that takes the press
    // away, so pointerPress is read only afterwards.
    if (screen != p.position) ProcessPointerMove(screen);
    p.Reset();
    p.delta = {};
    GameObject* press = p.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
    // Cast again after the up handler, which may have changed what lies under the pointer.
    GameObject* over = Hit(screen).gameObject.Get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release over the same handler that took the press, with no drag having
    // taken over. pointerPress is read once more in case the up handler cleared it.
    if (press != nullptr && press == clickHandler && p.eligibleForClick && p.pointerPress.Get())
        ExecuteEvents::Execute<IPointerClickHandler>(press, p,
                                                     &IPointerClickHandler::OnPointerClick);
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, p, &IEndDragHandler::OnEndDrag);
    p.eligibleForClick = false;
    // Kept for the click count of the next press; it is null when a drag took over the press.
    p.lastPress = press;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    m_pressed = false;
}

void EventSystem::ProcessScroll(Vector2 screen, Vector2 delta) {
    PointerEventData& p = m_pointer;
    p.Reset();
    p.position = screen;
    p.scrollDelta = delta;
    p.pointerCurrentRaycast = Hit(screen);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject.Get(), p,
                                                    &IScrollHandler::OnScroll);
    // Cleared so that handlers of later pointer events do not see an old scroll amount.
    p.scrollDelta = {};
}

// Text and keys are offered to the selected object alone, not to its ancestors.
void EventSystem::ProcessTextInput(const std::string& utf8) {
    ExecuteEvents::Execute<ITextInputHandler>(m_selected.Get(),
                                              [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::ProcessKeyDown(KeyCode key) {
    ExecuteEvents::Execute<ITextInputHandler>(m_selected.Get(),
                                              [&](ITextInputHandler& h) { h.OnKeyDown(key); });
}

void EventSystem::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("pixelDragThreshold", m_dragThreshold);
}

}  // namespace Engine
