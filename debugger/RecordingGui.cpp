/*
 * Records the control calls of a GUI pass as GuiCall entries and answers them from scripted input
 * instead of drawing. BeginPass moves the scripted presses into a pending list, controls take them
 * out through TakePress in call order, and EndPass turns the leftovers into the missed ones. The
 * recorded calls stay until the next BeginPass, so tests query them between passes. Window tags
 * calls through m_window, while the Begin and End methods share m_depth, which must be back at
 * zero when the pass ends.
 */
#include "debugger/RecordingGui.h"

#include <algorithm>
#include <stdexcept>

namespace Pellimorne::Debugger {

std::vector<std::string> RecordingGui::Texts(std::string_view kind) const {
    std::vector<std::string> out;
    for (const GuiCall& c : m_calls)
        if (c.kind == kind) out.push_back(c.text);
    return out;
}

// With several equal calls the earliest wins. The pointer leads into m_calls, so it must not be
// kept across the next recorded call or BeginPass.
const GuiCall* RecordingGui::Find(std::string_view kind, std::string_view text) const {
    for (const GuiCall& c : m_calls)
        if (c.kind == kind && c.text == text) return &c;
    return nullptr;
}

void RecordingGui::BeginPass() {
    m_calls.clear();
    m_missed.clear();
    // TakePress looks only at the pending list, so a press scripted while a pass runs waits for
    // the next one.
    m_pending = std::move(m_presses);
    // A moved-from vector has no guaranteed content; clearing makes it surely empty.
    m_presses.clear();
    m_windowRects.clear();
    m_repeatSeen.clear();
    m_window = -1;
    m_depth = 0;
}

void RecordingGui::EndPass() {
    m_missed = std::move(m_pending);
    m_pending.clear();
    // Typed text and drags last one pass whether or not a control used them; held buttons stay
    // until Release.
    m_typed.reset();
    m_drags.clear();
    // Counted before the balance check, so a pass that throws there is counted too and its calls
    // remain readable.
    ++m_passes;
    // Unbalanced groups are a fault of the caller that Dear ImGui would assert on.
    if (m_depth != 0) throw std::logic_error("GUI groups left open at the end of the pass");
}

// False asks for a real pass: there is none to keep yet, or some script still needs an answer. A
// held button blocks keeping for as long as it is held, since it has to answer in each pass.
bool RecordingGui::KeepLastPass() {
    if (m_passes == 0 || !m_presses.empty() || !m_held.empty() || m_typed || !m_drags.empty())
        return false;
    ++m_kept;
    return true;
}

// The reference is valid only until the next Record, because the vector may move its elements as
// it grows. Callers fill in their fields at once.
GuiCall& RecordingGui::Record(std::string kind, std::string_view text) {
    GuiCall& c = m_calls.emplace_back();
    c.kind = std::move(kind);
    c.text = std::string(text);
    c.windowId = m_window;
    c.matrixScale = m_scale;
    return c;
}

bool RecordingGui::TakePress(std::string_view text) {
    auto it = std::find(m_pending.begin(), m_pending.end(), text);
    if (it == m_pending.end()) return false;
    // One press serves one control: scripting the same text twice hits two controls of that text,
    // or leaves one press over as missed.
    m_pending.erase(it);
    return true;
}

Engine::Rect RecordingGui::Window(int id, Engine::Rect rect, const std::function<void()>& content,
                                  std::string_view title) {
    GuiCall& c = Record("Window", title);
    c.rect = rect;
    // Record tagged the call with the enclosing window; a window's own entry carries its own id
    // instead.
    c.windowId = id;
    // The entry keeps the rectangle the caller passed, while the dragged one is returned and used
    // for hit tests.
    if (auto it = m_drags.find(id); it != m_drags.end()) rect = it->second;
    const int outer = m_window;
    m_window = id;
    if (content) content();
    // Restoring the outer id rather than -1 keeps calls after a nested window tagged with the
    // window around it.
    m_window = outer;
    m_windowRects.push_back(rect);
    m_windowScale = m_scale;
    return rect;
}

void RecordingGui::DragWindow(Engine::Rect strip) {
    Record("DragWindow", "").rect = strip;
}

int RecordingGui::Toolbar(int selected, const std::vector<std::string>& labels, float height,
                          float maxWidth) {
    std::string joined;
    // Labels A, B and C are joined as "A|B|C".
    for (size_t i = 0; i < labels.size(); ++i) joined += (i ? "|" : "") + labels[i];
    GuiCall& c = Record("Toolbar", joined);
    c.labels = labels;
    c.selected = selected;
    c.options = GuiOptions::Size(maxWidth, height);
    // Tabs are tried from the left, so with presses for two tabs the lower index wins and the
    // other press stays pending.
    for (size_t i = 0; i < labels.size(); ++i)
        if (TakePress(labels[i])) return static_cast<int>(i);
    return selected;
}

void RecordingGui::Label(std::string_view text, const GuiOptions& options) {
    Record("Label", text).options = options;
}

void RecordingGui::Box(std::string_view text, const GuiOptions& options) {
    Record("Box", text).options = options;
}

bool RecordingGui::Button(std::string_view text, const GuiOptions& options) {
    Record("Button", text).options = options;
    return TakePress(text);
}

bool RecordingGui::IconButton(const std::shared_ptr<Engine::Texture2D>&, std::string_view text,
                              const GuiOptions& options) {
    Record("IconButton", text).options = options;
    return TakePress(text);
}

bool RecordingGui::RepeatButton(std::string_view text, const GuiOptions& options) {
    Record("RepeatButton", text).options = options;
    // Counts from zero per text and pass: after Hold("+", 1) only the second "+" button of a pass
    // answers as held.
    const int nth = m_repeatSeen[std::string(text)]++;
    // A held button answers first and leaves a scripted press of the same text pending.
    return m_held.contains({std::string(text), nth}) || TakePress(text);
}

bool RecordingGui::Toggle(bool value, std::string_view text, const GuiOptions& options) {
    GuiCall& c = Record("Toggle", text);
    c.options = options;
    c.value = value;
    // The entry holds the value before the press; only the returned one is flipped.
    return TakePress(text) ? !value : value;
}

std::string RecordingGui::TextField(std::string_view text, int maxLength,
                                    const GuiOptions& options) {
    GuiCall& c = Record("TextField", text);
    c.options = options;
    // The selected field doubles as the place for the length limit here.
    c.selected = maxLength;
    if (!m_typed) return std::string(text);
    std::string typed = std::move(*m_typed);
    // Only the first text field of the pass gets the typed text.
    m_typed.reset();
    // The limit counts bytes, and zero or less means none: "abcdef" with a limit of 4 comes back
    // as "abcd".
    if (maxLength > 0 && typed.size() > static_cast<size_t>(maxLength)) typed.resize(maxLength);
    return typed;
}

void RecordingGui::FlexibleSpace() {
    Record("FlexibleSpace", "");
}

void RecordingGui::BeginHorizontal(bool box) {
    Record(box ? "BeginHorizontalBox" : "BeginHorizontal", "");
    ++m_depth;
}

void RecordingGui::EndHorizontal() {
    Record("EndHorizontal", "");
    --m_depth;
}

void RecordingGui::BeginVertical(bool box) {
    Record(box ? "BeginVerticalBox" : "BeginVertical", "");
    ++m_depth;
}

void RecordingGui::EndVertical() {
    Record("EndVertical", "");
    --m_depth;
}

Engine::Vector2 RecordingGui::BeginScrollView(Engine::Vector2 scroll, const GuiOptions& options) {
    GuiCall& c = Record("BeginScrollView", "");
    c.options = options;
    // The rectangle carries the scroll offset in x and y, with no size.
    c.rect = {scroll.x, scroll.y, 0, 0};
    ++m_depth;
    return scroll;
}

void RecordingGui::EndScrollView() {
    Record("EndScrollView", "");
    --m_depth;
}

void RecordingGui::LabelAt(Engine::Rect rect, std::string_view text) {
    Record("LabelAt", text).rect = rect;
}

void RecordingGui::BoxAt(Engine::Rect rect) {
    Record("BoxAt", "").rect = rect;
}

bool RecordingGui::ButtonAt(Engine::Rect rect, std::string_view text, bool invisible) {
    GuiCall& c = Record(invisible ? "InvisibleButtonAt" : "ButtonAt", text);
    c.rect = rect;
    return TakePress(text);
}

Engine::Vector2 RecordingGui::BeginScrollArea(Engine::Rect rect, Engine::Vector2 scroll,
                                              Engine::Rect content) {
    GuiCall& c = Record("BeginScrollArea", "");
    c.rect = rect;
    // The rectangle already holds the visible area, so the content's size goes into the options.
    c.options = GuiOptions::Size(content.width, content.height);
    ++m_depth;
    return scroll;
}

void RecordingGui::EndScrollArea() {
    Record("EndScrollArea", "");
    --m_depth;
}

bool RecordingGui::CoversScreenPoint(Engine::Vector2 p) const {
    for (const Engine::Rect& r : m_windowRects) {
        // Window rectangles are in GUI units and the point in pixels: at scale 2, x 10 with width
        // 100 spans pixels 20 to 220.
        const Engine::Rect px{r.x * m_windowScale, r.y * m_windowScale, r.width * m_windowScale,
                              r.height * m_windowScale};
        if (px.Contains(p)) return true;
    }
    return false;
}

}  // namespace Pellimorne::Debugger
