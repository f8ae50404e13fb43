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
    bool held[3] = {};
    bool down[3] = {};
    bool up[3] = {};
    Vector2 scroll;
    std::set<KeyCode> keys, keysDown, keysUp;
    std::string typed;
    // Takers of presses and keys beside the one capture below (web views).
    std::vector<std::pair<int, Input::PointerCapture>> pointerCaptures;
    std::vector<std::pair<int, Input::KeyCapture>> keyCaptures;
    std::set<KeyCode> keysTaken;  // pressed keys a key capture took: their release is taken too
    int nextCapture = 1;
    int hook = 0;
    Input::PointerCapture capture;
    bool captured = false;  // the primary press under way was captured
};
ENGINE_CONTEXT_STATE(InputState);

namespace {
InputState& S() {
    return *Context().input;
}

bool Captures(Vector2 screen) {
    InputState& s = S();
    if (s.capture && s.capture(screen)) return true;
    // A capture may remove itself while it answers: ask a copy.
    const auto captures = s.pointerCaptures;
    for (const auto& [id, capture] : captures)
        if (capture && capture(screen)) return true;
    return false;
}

// A key press a key capture takes, and the release (and repeats) of a key it took, are handled
// no further. A key the game already holds stays the game's.
bool TakenByKeyCapture(const Event& e) {
    const auto* key = std::get_if<KeyEvent>(&e);
    if (key == nullptr) return false;
    InputState& s = S();
    if (!key->down) return s.keysTaken.erase(key->key) > 0;
    if (s.keysTaken.count(key->key) > 0) return true;
    if (s.keys.count(key->key) > 0) return false;
    // A capture may remove itself while it answers: ask a copy.
    const auto captures = s.keyCaptures;
    for (const auto& [id, capture] : captures) {
        if (capture && capture(key->key)) {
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
            if (e.button != 0) return;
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

void Handle(const ScrollEvent& e) {
    S().scroll = S().scroll + e.delta;
    if (Captures(S().position)) return;
    if (EventSystem* es = EventSystem::Current()) es->ProcessScroll(S().position, e.delta);
}

void Handle(const KeyEvent& e) {
    InputState& s = S();
    if (e.down) {
        if (s.keys.insert(e.key).second) s.keysDown.insert(e.key);
        if (EventSystem* es = EventSystem::Current()) es->ProcessKeyDown(e.key);
    } else if (s.keys.erase(e.key) > 0) {
        s.keysUp.insert(e.key);
    }
}

void Handle(const TextEvent& e) {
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
    S().capture = std::move(capture);
    if (!S().capture) S().captured = false;
}

void Input::EnsureFrameHook() {
    if (S().hook == 0) S().hook = Player::AddHook(FramePhase::Input, [] { ProcessFrame(); });
}

void Input::ProcessFrame() {
    InputState& s = S();
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.scroll = {};
    s.typed.clear();
    Canvas::ForceUpdateCanvases();
    // Handlers may queue more events; those wait for the next frame.
    std::vector<Event> events;
    events.swap(s.queue);
    for (const Event& e : events) {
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
