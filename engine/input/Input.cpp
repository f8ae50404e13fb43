/*
 * Collects pointer, scroll, key and text events in a queue and plays them back once a frame, in
 * order. The calls that report events only append, so the queries change when ProcessFrame runs.
 * ProcessFrame clears the last frame's answers, lets key captures take their keys and gives each
 * remaining event to the Handle overload for its type. That overload updates InputState and passes
 * the event on to the UI, and for the primary pointer also to the colliders and the touch input,
 * unless a capture has it. The state belongs to the current context.
 */
#include "engine/input/Input.h"

#include <set>
#include <variant>
#include <vector>

#include "engine/EngineContextState.h"
#include "engine/Player.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Collider2D.h"

namespace Engine {

namespace {

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vector2 position;
    int button;
};
struct ScrollEvent {
    Vector2 delta;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct TextEvent {
    std::string text;
};
using Event = std::variant<PointerEvent, ScrollEvent, KeyEvent, TextEvent>;

}  // namespace

struct InputState {
    std::vector<Event> queue;
    Vector2 position;
    // held lasts from press to release, while down and up last one frame. A press and release
    // handled in the same frame leave held false with both down and up true.
    bool held[3] = {};
    bool down[3] = {};
    bool up[3] = {};
    Vector2 scroll;
    std::set<KeyCode> keys, keysDown, keysUp;
    std::string typed;
    // Takers of presses and keys (the debugger's windows, web views).
    std::vector<std::pair<int, Input::PointerCapture>> pointerCaptures;
    std::vector<std::pair<int, Input::KeyCapture>> keyCaptures;
    std::set<KeyCode> keysTaken;  // pressed keys a key capture took: their release is taken too
    // Pointer and key captures share this counter. It starts at 1 so that 0 can mean "no entry" in
    // captureSlot.
    int nextCapture = 1;
    int hook = 0;
    int captureSlot = 0;    // the entry SetPointerCapture keeps in pointerCaptures
    bool captured = false;  // the primary press under way was captured
    Input::KeyboardCapture keyboardCapture;
    // Kept apart from keys and keysDown so that the game's queries cannot see them. The first set
    // lasts until the release, the second for one frame.
    std::set<KeyCode> capturedKeys, capturedKeysDown;
    std::string capturedTyped;
};
ENGINE_CONTEXT_STATE(InputState);

namespace {
InputState& S() {
    return *Context().input;
}

// Asks in the order the captures were added and stops at the first yes, so a later capture may not
// be asked at all.
bool Captures(Vector2 screen) {
    // A capture may remove itself while it answers: ask a copy.
    const auto captures = S().pointerCaptures;
    for (const auto& [id, capture] : captures)
        if (capture && capture(screen)) return true;
    return false;
}

bool KeyboardCaptured() {
    const InputState& s = S();
    return s.keyboardCapture && s.keyboardCapture();
}

// A key press a key capture takes, and the release (and repeats) of a key it took, are handled
// no further. A key the game already holds stays the game's.
bool TakenByKeyCapture(const Event& e) {
    const auto* key = std::get_if<KeyEvent>(&e);
    if (key == nullptr) return false;
    InputState& s = S();
    // The erase both tells whether the press was taken and forgets the key, so the next press asks
    // the captures afresh.
    if (!key->down) return s.keysTaken.erase(key->key) > 0;
    if (s.keysTaken.count(key->key) > 0) return true;
    if (s.keys.count(key->key) > 0) return false;
    // The keyboard capture comes first: what is drawn over everything has the keys it holds.
    if (s.capturedKeys.count(key->key) > 0 || KeyboardCaptured()) return false;
    // A capture may remove itself while it answers: ask a copy.
    const auto captures = s.keyCaptures;
    for (const auto& [id, capture] : captures) {
        if (capture && capture(key->key)) {
            // Remembered so that the repeats and the release are taken without asking again, even
            // if the capture has been removed by then.
            s.keysTaken.insert(key->key);
            return true;
        }
    }
    return false;
}

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}

void Queue(Event e) {
    // Without the hook nothing would drain the queue.
    Input::EnsureFrameHook();
    S().queue.push_back(std::move(e));
}

void Handle(const PointerEvent& e) {
    InputState& s = S();
    EventSystem* es = EventSystem::Current();
    s.position = e.position;
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (!ValidButton(e.button)) return;
            s.held[e.button] = s.down[e.button] = true;
            // The other buttons only change the button state; captures, UI, colliders and touch
            // input deal with button 0 alone.
            if (e.button != 0) return;
            // Decided once, at the press, and kept until the release: a drag that starts on a
            // captured point stays captured wherever it moves.
            s.captured = Captures(e.position);
            if (s.captured) return;
            if (es) es->ProcessPointerDown(e.position);
            Collider2D::PointerPressed(e.position);
            TouchInput::PointerDown(e.position);
            break;
        case PointerEvent::Kind::Move:
            if (s.captured) return;
            if (es) es->ProcessPointerMove(e.position);
            TouchInput::PointerMove(e.position);
            break;
        case PointerEvent::Kind::Up:
            // A release whose press was not handled is dropped, so it sets no up flag and reaches
            // nobody.
            if (!ValidButton(e.button) || !s.held[e.button]) return;
            s.held[e.button] = false;
            s.up[e.button] = true;
            if (e.button != 0) return;
            if (s.captured) {
                s.captured = false;
                return;
            }
            if (es) es->ProcessPointerUp(e.position);
            Collider2D::PointerReleased(e.position);
            TouchInput::PointerUp(e.position);
            break;
    }
}

// Deltas add up within a frame: two events of (0, 1) read as (0, 2). A captured scroll is still
// counted here and is only kept from the UI. The point asked about is that of the last pointer
// event handled.
void Handle(const ScrollEvent& e) {
    S().scroll = S().scroll + e.delta;
    if (Captures(S().position)) return;
    if (EventSystem* es = EventSystem::Current()) es->ProcessScroll(S().position, e.delta);
}

void Handle(const KeyEvent& e) {
    InputState& s = S();
    if (e.down) {
        // A key the game holds stays the game's until it is released.
        if (s.keys.count(e.key) == 0 && (s.capturedKeys.count(e.key) > 0 || KeyboardCaptured())) {
            // The insert succeeds only for the first press, so a repeat does not count as pressed
            // again.
            if (s.capturedKeys.insert(e.key).second) s.capturedKeysDown.insert(e.key);
            return;
        }
        if (s.keys.insert(e.key).second) s.keysDown.insert(e.key);
        // The UI gets repeats as well, unlike keysDown, which only the first press enters.
        if (EventSystem* es = EventSystem::Current()) es->ProcessKeyDown(e.key);
    } else if (s.keys.erase(e.key) > 0) {
        s.keysUp.insert(e.key);
    } else {
        // capturedKeysDown is left alone, so a key pressed and released within one frame can still
        // be read by the capture's owner.
        s.capturedKeys.erase(e.key);
    }
}

void Handle(const TextEvent& e) {
    if (KeyboardCaptured()) {
        S().capturedTyped += e.text;
        return;
    }
    S().typed += e.text;
    if (EventSystem* es = EventSystem::Current()) es->ProcessTextInput(e.text);
}

}  // namespace

Vector2 Input::MousePosition() {
    return S().position;
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().down[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().up[b];
}
Vector2 Input::MouseScrollDelta() {
    return S().scroll;
}
bool Input::GetKey(KeyCode k) {
    return S().keys.count(k) > 0;
}
bool Input::GetKeyDown(KeyCode k) {
    return S().keysDown.count(k) > 0;
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keysUp.count(k) > 0;
}
// Mouse buttons count too, even when a pointer capture took the press. Keys taken by a capture do
// not.
bool Input::AnyKeyDown() {
    const InputState& s = S();
    return !s.keysDown.empty() || s.down[0] || s.down[1] || s.down[2];
}
const std::string& Input::InputString() {
    return S().typed;
}

void Input::PointerDown(Vector2 screen, int button) {
    Queue(PointerEvent{PointerEvent::Kind::Down, screen, button});
}
void Input::PointerMove(Vector2 screen) {
    Queue(PointerEvent{PointerEvent::Kind::Move, screen, 0});
}
void Input::PointerUp(Vector2 screen, int button) {
    Queue(PointerEvent{PointerEvent::Kind::Up, screen, button});
}
void Input::Tap(Vector2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}
void Input::Scroll(Vector2 delta) {
    Queue(ScrollEvent{delta});
}
void Input::KeyDown(KeyCode key) {
    Queue(KeyEvent{key, true});
}
void Input::KeyUp(KeyCode key) {
    Queue(KeyEvent{key, false});
}
void Input::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}
void Input::TextInput(std::string utf8) {
    Queue(TextEvent{std::move(utf8)});
}

void Input::SetPointerCapture(PointerCapture capture) {
    InputState& s = S();
    // The old entry goes first, so this call has at most one entry in the list. The new one joins
    // at the end, behind captures added by others.
    if (s.captureSlot != 0) RemovePointerCapture(s.captureSlot);
    s.captureSlot = capture ? AddPointerCapture(std::move(capture)) : 0;
    // With no capture set here, a captured press under way ends, and later moves reach the game
    // again.
    if (s.captureSlot == 0) s.captured = false;
}

void Input::SetKeyboardCapture(KeyboardCapture capture) {
    InputState& s = S();
    s.keyboardCapture = std::move(capture);
    // Only null lets go of the captured keys; swapping one capture for another keeps them held.
    if (!s.keyboardCapture) {
        s.capturedKeys.clear();
        s.capturedKeysDown.clear();
        s.capturedTyped.clear();
    }
}

// Both sets are needed: after a press and release in one frame the key has left capturedKeys but
// is still in capturedKeysDown.
bool Input::GetCapturedKey(KeyCode k) {
    return S().capturedKeys.count(k) > 0 || S().capturedKeysDown.count(k) > 0;
}
bool Input::GetCapturedKeyDown(KeyCode k) {
    return S().capturedKeysDown.count(k) > 0;
}
const std::string& Input::CapturedInputString() {
    return S().capturedTyped;
}

void Input::EnsureFrameHook() {
    // The stored id keeps ProcessFrame from being hooked a second time, so this may be called for
    // each event.
    if (S().hook == 0) S().hook = Player::AddHook(FramePhase::Input, [] { ProcessFrame(); });
}

void Input::ProcessFrame() {
    InputState& s = S();
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.scroll = {};
    s.typed.clear();
    s.capturedKeysDown.clear();
    s.capturedTyped.clear();
    // Comes before the events so that they are tested against canvases that fit the current
    // screen.
    Canvas::ForceUpdateCanvases();
    // Handlers may queue more events; those wait for the next frame.
    std::vector<Event> events;
    // The swap also keeps the loop valid: a handler that queues an event grows s.queue, not the
    // vector being walked.
    events.swap(s.queue);
    for (const Event& e : events) {
        // Asked just before each event is handled, not for the batch up front, so the answer takes
        // account of the events before it in the same frame.
        if (TakenByKeyCapture(e)) continue;
        std::visit([](const auto& ev) { Handle(ev); }, e);
    }
}

// Key and pointer takers.

int Input::AddPointerCapture(PointerCapture capture) {
    const int id = S().nextCapture++;
    S().pointerCaptures.emplace_back(id, std::move(capture));
    return id;
}

void Input::RemovePointerCapture(int id) {
    // An id that is not in this list, such as that of a key capture, removes nothing.
    std::erase_if(S().pointerCaptures, [id](const auto& entry) { return entry.first == id; });
}

int Input::AddKeyCapture(KeyCapture capture) {
    const int id = S().nextCapture++;
    S().keyCaptures.emplace_back(id, std::move(capture));
    return id;
}

void Input::RemoveKeyCapture(int id) {
    std::erase_if(S().keyCaptures, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
