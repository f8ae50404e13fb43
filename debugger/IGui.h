#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace Engine {
class Texture2D;
}

namespace Pellimorne::Debugger {

// Where a label's text sits in its cell.
enum class GuiAlign { UpperLeft, MiddleLeft, LowerCenter, MiddleCenter };

// Layout options of one control, in GUI units before the GUI matrix scales them. A width or
// height of 0 lets the layout choose.
struct GuiOptions {
    float width = 0;
    float height = 0;
    int fontSize = 0;  // 0: the skin's size
    GuiAlign align = GuiAlign::UpperLeft;
    bool expandWidth = false;

    static GuiOptions Width(float w) { return {w, 0}; }
    static GuiOptions Height(float h) { return {0, h}; }
    static GuiOptions Size(float w, float h) { return {w, h}; }
};

// The engine's immediate-mode GUI as the debugger uses it: every pass the whole GUI is described
// again by calls; a control answers with what the player did to it in this pass. Rectangles are
// x, y, width, height in GUI units (origin top left), which the GUI matrix (SetMatrixScale) scales
// to screen pixels. Labels take the rich-text tags <b>, <color=#rrggbbaa> and <color=name>.
//
// Two implementations: Dear ImGui drawing into the screen's frame, and a recording fake that
// tests script.
class IGui {
public:
    virtual ~IGui() = default;

    // One GUI pass: everything drawn between the two calls is what the GUI shows until the next.
    virtual void BeginPass() = 0;
    virtual void EndPass() = 0;
    // Shows the last pass again in this frame instead of a new one, for a caller that knows
    // nothing it describes changed. False when the GUI cannot (no pass yet, or the last one had
    // not settled, or input is waiting for controls): the caller makes a pass then. Controls
    // answer nothing in a kept pass.
    virtual bool KeepLastPass() = 0;

    // The GUI matrix (a uniform scale) and the skin.
    virtual float MatrixScale() const = 0;
    virtual void SetMatrixScale(float scale) = 0;
    // A named skin, or "" for the default one.
    virtual std::string Skin() const = 0;
    virtual void SetSkin(std::string skin) = 0;

    // A movable window: draws `content` inside it and returns its rectangle after this pass's
    // dragging.
    virtual Engine::Rect Window(int id, Engine::Rect rect, const std::function<void()>& content,
                                std::string_view title) = 0;
    // Inside a window's content: the strip (window coordinates) that drags the window.
    virtual void DragWindow(Engine::Rect strip) = 0;
    // A row of tabs; returns the chosen index (the given one unless another was pressed).
    virtual int Toolbar(int selected, const std::vector<std::string>& labels, float height,
                        float maxWidth) = 0;

    // Layout controls, placed one after another in the current group.
    virtual void Label(std::string_view text, const GuiOptions& options = {}) = 0;
    virtual void Box(std::string_view text, const GuiOptions& options = {}) = 0;
    virtual bool Button(std::string_view text, const GuiOptions& options = {}) = 0;
    // A button with a picture before its text (text only when the picture is null).
    virtual bool IconButton(const std::shared_ptr<Engine::Texture2D>& icon, std::string_view text,
                            const GuiOptions& options = {}) = 0;
    // True in every pass while it is held down.
    virtual bool RepeatButton(std::string_view text, const GuiOptions& options = {}) = 0;
    virtual bool Toggle(bool value, std::string_view text, const GuiOptions& options = {}) = 0;
    // A one-line text field; returns its text after this pass's typing.
    virtual std::string TextField(std::string_view text, int maxLength,
                                  const GuiOptions& options = {}) = 0;
    virtual void FlexibleSpace() = 0;
    // Groups: horizontal rows and vertical columns, framed as a box when asked.
    virtual void BeginHorizontal(bool box = false) = 0;
    virtual void EndHorizontal() = 0;
    virtual void BeginVertical(bool box = false) = 0;
    virtual void EndVertical() = 0;
    // A scrolled part of the layout; returns the scroll position after this pass.
    virtual Engine::Vector2 BeginScrollView(Engine::Vector2 scroll,
                                            const GuiOptions& options = {}) = 0;
    virtual void EndScrollView() = 0;

    // Absolute controls, at rectangles of the current area.
    virtual void LabelAt(Engine::Rect rect, std::string_view text) = 0;
    virtual void BoxAt(Engine::Rect rect) = 0;
    // An invisible button draws nothing but still answers presses.
    virtual bool ButtonAt(Engine::Rect rect, std::string_view text, bool invisible = false) = 0;
    // A scrolled area at `rect` over content of `content`'s size.
    virtual Engine::Vector2 BeginScrollArea(Engine::Rect rect, Engine::Vector2 scroll,
                                            Engine::Rect content) = 0;
    virtual void EndScrollArea() = 0;

    // The system clipboard.
    virtual void SetClipboardText(std::string text) = 0;
    virtual std::string ClipboardText() const = 0;

    // Whether the GUI's windows cover a screen point (pixels, origin top left) after the last
    // pass: presses there belong to the GUI, not to the game under it.
    virtual bool CoversScreenPoint(Engine::Vector2 screenTopLeft) const = 0;
    // Whether one of the GUI's windows has the keyboard after the last pass: the player pressed
    // on it last (not on the game beside it) or is typing into one of its fields. Keys and typed
    // text belong to the GUI then, not to the game.
    virtual bool HasKeyboardFocus() const = 0;
};

}  // namespace Pellimorne::Debugger
