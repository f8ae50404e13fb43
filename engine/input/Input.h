#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/input/KeyCode.h"

namespace Engine {

// The player's pointer and keys. Mouse and touch are one pointer (button 0 is the primary press);
// screen points are pixels of the logical screen with the origin at the bottom left. Events are
// queued (by the window's event pump, or injected by tests) and handled at the start of the next
// frame, in order: each goes to the UI event system, to the colliders in the world and to the
// touch-input stand-in. The per-frame answers (down this frame, up this frame) hold for the frame
// that handled the event.
class Input {
public:
    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();
    // The text typed this frame (UTF-8).
    static const std::string& InputString();

    // Queue events.
    static void PointerDown(Vector2 screen, int button = 0);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen, int button = 0);
    // A press and release at one point, handled in one frame.
    static void Tap(Vector2 screen);
    static void Scroll(Vector2 delta);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // A key press and release, handled in one frame (the back key: KeyCode::Escape).
    static void PressKey(KeyCode key);
    static void TextInput(std::string utf8);

    // What is drawn over the game (the debugger's windows) can take presses for itself: when the
    // capture answers true for the point of a press, that press, its moves and its release reach
    // neither the UI, the world's colliders nor the touch input (nor does a scroll there); the
    // pointer's own state above still follows them. It is one of the takers below, replaced at
    // each call; null removes it.
    using PointerCapture = std::function<bool(Vector2 screen)>;
    static void SetPointerCapture(PointerCapture capture);

    // The keyboard's counterpart: while the capture answers true (asked as each key or text event
    // is handled), key presses and typed text belong to what is drawn over the game alone. The
    // game's key queries above, its typed text and the UI's selected field never see them (so the
    // back key does nothing in the game); the capture's owner reads them with the Captured
    // queries below. A key pressed before the capture began is released for the game as usual.
    // Null: nothing is captured (keys held as captured are let go).
    using KeyboardCapture = std::function<bool()>;
    static void SetKeyboardCapture(KeyboardCapture capture);
    // Held, pressed this frame, and the text typed this frame, of what the capture took.
    static bool GetCapturedKey(KeyCode key);
    static bool GetCapturedKeyDown(KeyCode key);
    static const std::string& CapturedInputString();

    // Makes sure the frame's input step runs (it also sizes the canvases to the screen).
    static void EnsureFrameHook();
    // The frame's input step.
    static void ProcessFrame();

    // More takers of presses beside the pointer capture above (a web view's panel): a press any
    // of them answers true for is captured the same way. Returns an id for RemovePointerCapture.
    static int AddPointerCapture(PointerCapture capture);
    static void RemovePointerCapture(int id);
    // A key press a key capture answers true for is taken by it: it never shows as down, held or
    // up, and the UI does not see it (the web view's use of the back key).
    using KeyCapture = std::function<bool(KeyCode key)>;
    static int AddKeyCapture(KeyCapture capture);
    static void RemoveKeyCapture(int id);
};

}  // namespace Engine
