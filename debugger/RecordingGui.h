#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "debugger/IGui.h"

namespace Pellimorne::Debugger {

// One call a GUI pass made.
struct GuiCall {
    std::string kind;  // "Window", "DragWindow", "Toolbar", "Label", "Box", "Button", ...
    std::string text;  // the text or title (a toolbar's labels joined by "|")
    std::vector<std::string> labels;  // a toolbar's labels
    Engine::Rect rect;                // absolute controls and windows
    GuiOptions options;
    int selected = 0;       // a toolbar's selection as given
    bool value = false;     // a toggle's value as given
    int windowId = -1;      // the window the call was made in (-1: outside every window)
    float matrixScale = 1;  // the GUI matrix at the call
};

// The GUI fake of the tests: it records every call of a pass and answers as scripted. A press
// scripted with Press hits the first control of that text in the next pass (buttons, toggles,
// toolbar tabs, invisible buttons); presses that hit nothing are reported by MissedPresses.
class RecordingGui : public IGui {
public:
    // Scripting, for the next pass.
    void Press(std::string text) { m_presses.push_back(std::move(text)); }
    // A held repeat button (the nth of that text in a pass) answers true in every pass until
    // released.
    void Hold(std::string text, int nth = 0) { m_held.insert({std::move(text), nth}); }
    void Release(const std::string& text, int nth = 0) { m_held.erase({text, nth}); }
    // The next text field of the pass returns this text.
    void Type(std::string text) { m_typed = std::move(text); }
    // The window with this id comes back at this rectangle (as if dragged there).
    void DragWindowTo(int id, Engine::Rect rect) { m_drags[id] = rect; }

    // What the last pass did.
    const std::vector<GuiCall>& Calls() const { return m_calls; }
    std::vector<std::string> Texts(std::string_view kind) const;
    const GuiCall* Find(std::string_view kind, std::string_view text) const;
    bool Has(std::string_view kind, std::string_view text) const {
        return Find(kind, text) != nullptr;
    }
    const std::vector<std::string>& MissedPresses() const { return m_missed; }
    int Passes() const { return m_passes; }

    void BeginPass() override;
    void EndPass() override;
    // Keeps the last pass unless something is scripted for the next one.
    bool KeepLastPass() override;
    int KeptPasses() const { return m_kept; }
    float MatrixScale() const override { return m_scale; }
    void SetMatrixScale(float scale) override { m_scale = scale; }
    std::string Skin() const override { return m_skin; }
    void SetSkin(std::string skin) override { m_skin = std::move(skin); }
    Engine::Rect Window(int id, Engine::Rect rect, const std::function<void()>& content,
                        std::string_view title) override;
    void DragWindow(Engine::Rect strip) override;
    int Toolbar(int selected, const std::vector<std::string>& labels, float height,
                float maxWidth) override;
    void Label(std::string_view text, const GuiOptions& options) override;
    void Box(std::string_view text, const GuiOptions& options) override;
    bool Button(std::string_view text, const GuiOptions& options) override;
    bool IconButton(const std::shared_ptr<Engine::Texture2D>& icon, std::string_view text,
                    const GuiOptions& options) override;
    bool RepeatButton(std::string_view text, const GuiOptions& options) override;
    bool Toggle(bool value, std::string_view text, const GuiOptions& options) override;
    std::string TextField(std::string_view text, int maxLength, const GuiOptions& options) override;
    void FlexibleSpace() override;
    void BeginHorizontal(bool box) override;
    void EndHorizontal() override;
    void BeginVertical(bool box) override;
    void EndVertical() override;
    Engine::Vector2 BeginScrollView(Engine::Vector2 scroll, const GuiOptions& options) override;
    void EndScrollView() override;
    void LabelAt(Engine::Rect rect, std::string_view text) override;
    void BoxAt(Engine::Rect rect) override;
    bool ButtonAt(Engine::Rect rect, std::string_view text, bool invisible) override;
    Engine::Vector2 BeginScrollArea(Engine::Rect rect, Engine::Vector2 scroll,
                                    Engine::Rect content) override;
    void EndScrollArea() override;
    void SetClipboardText(std::string text) override { m_clipboard = std::move(text); }
    std::string ClipboardText() const override { return m_clipboard; }
    bool CoversScreenPoint(Engine::Vector2 screenTopLeft) const override;
    bool HasKeyboardFocus() const override { return m_keyboardFocus; }
    // Scripts whether the GUI holds the keyboard.
    void SetKeyboardFocus(bool focus) { m_keyboardFocus = focus; }

private:
    GuiCall& Record(std::string kind, std::string_view text);
    bool TakePress(std::string_view text);

    std::vector<GuiCall> m_calls;
    std::vector<std::string> m_presses;
    std::vector<std::string> m_pending;  // the presses of the pass under way
    std::vector<std::string> m_missed;
    std::set<std::pair<std::string, int>> m_held;
    std::map<std::string, int> m_repeatSeen;  // repeat buttons of each text in this pass
    std::optional<std::string> m_typed;
    std::map<int, Engine::Rect> m_drags;
    std::vector<Engine::Rect> m_windowRects;  // GUI units, of the last pass
    bool m_keyboardFocus = false;
    float m_windowScale = 1;  // the matrix the windows were drawn with
    float m_scale = 1;
    std::string m_skin;
    std::string m_clipboard;
    int m_window = -1;
    int m_depth = 0;  // open groups, checked at the end of the pass
    int m_passes = 0;
    int m_kept = 0;
};

}  // namespace Pellimorne::Debugger
