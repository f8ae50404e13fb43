/*
 * Turns immediate-mode GUI calls into Dear ImGui draw data and paints that data over the rendered
 * frame. A pass runs from BeginPass through any number of Window calls to EndPass; the first
 * window opens the ImGui frame, which fixes the scale, the font atlas and the input for the whole
 * pass. EndPass hashes the result and registers an overlay, through which the render system later
 * calls DrawInto on the frame's own pixels. Layout is in GUI units and is multiplied by the pass's
 * scale only for painting and for the window rectangles used in hit tests. The work relies on this
 * object's ImGui context being current, so entry points switch to it.
 */
#include "debugger/ImGuiGui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/native/Clipboard.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"

// The SDL_Renderer backend that Dear ImGui ships (built from its source into this library).
bool ImGui_ImplSDLRenderer_Init(SDL_Renderer* renderer);
void ImGui_ImplSDLRenderer_Shutdown();
void ImGui_ImplSDLRenderer_RenderDrawData(ImDrawData* drawData);
bool ImGui_ImplSDLRenderer_CreateFontsTexture();
void ImGui_ImplSDLRenderer_DestroyFontsTexture();

namespace Pellimorne::Debugger {

namespace {

// Layout uses this size at every scale; RebuildFontsIfNeeded bakes the glyphs at the scaled pixel
// size and shrinks them back to it.
constexpr float kFontSize = 14;  // GUI units

ImU32 ToImColor(Engine::Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Decodes one UTF-8 code point (invalid bytes read as themselves).
unsigned NextCodePoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many continuation bytes follow and which of its own bits count. E2
    // 82 AC gives extra = 2 and cp = 2, then 130, then 8364, which is U+20AC.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    // A sequence cut off by the end of the text stops here instead of reading past it.
    while (extra-- > 0 && i < s.size())
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

// ImGui's own widgets know nothing of rich text tags and would show them as characters, so labels
// passed to them and texts to be measured go through here.
std::string Plain(std::string_view text) {
    return Engine::RichText::StripTags(text);
}

// The first colour a rich text names, for controls that draw their label themselves.
bool FirstColor(std::string_view text, Engine::Color& out) {
    // The base colour and size given to the parser do not affect the answer, since only runs with
    // a colour tag count. Without one, out is left untouched.
    for (const Engine::TextRun& r :
         Engine::RichText::Parse(text, Engine::Color::White(), 14, false))
        if (r.colorTagged) {
            out = r.color;
            return true;
        }
    return false;
}

// Refers to whichever context is current, so m_context has to be set before this is used.
ImGuiIO& IO() {
    return ImGui::GetIO();
}

}  // namespace

ImGuiGui::ImGuiGui() {
    // Another ImGui context may be in use in this process; it is put back at the end, and only
    // when there was none does the new one stay current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    // CreateContext makes the new context current only if there was none, so it has to be selected
    // explicitly before its settings are written.
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = IO();
    // Keeps ImGui from reading or writing its settings and log files on disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.UserData = this;
    io.SetClipboardTextFn = [](void* user, const char* text) {
        static_cast<ImGuiGui*>(user)->SetClipboardText(text ? text : "");
    };
    // ImGui receives a bare pointer, so the text has to outlive this call; m_clipboard holds it
    // until the next read.
    io.GetClipboardTextFn = [](void* user) -> const char* {
        auto* self = static_cast<ImGuiGui*>(user);
        self->m_clipboard = self->ClipboardText();
        return self->m_clipboard.c_str();
    };
    // This is the pointer both clipboard callbacks receive as their user argument.
    io.ClipboardUserData = this;
    using Engine::KeyCode;
    // The mapped values are indices into io.KeysDown, and they are the engine's key codes because
    // FeedInput writes KeysDown by those codes. A key added here also has to be added to the list
    // in FeedInput, or ImGui will not see it pressed.
    io.KeyMap[ImGuiKey_Tab] = static_cast<int>(KeyCode::Tab);
    io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(KeyCode::LeftArrow);
    io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(KeyCode::RightArrow);
    io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(KeyCode::UpArrow);
    io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(KeyCode::DownArrow);
    io.KeyMap[ImGuiKey_Home] = static_cast<int>(KeyCode::Home);
    io.KeyMap[ImGuiKey_End] = static_cast<int>(KeyCode::End);
    io.KeyMap[ImGuiKey_Delete] = static_cast<int>(KeyCode::Delete);
    io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(KeyCode::Backspace);
    io.KeyMap[ImGuiKey_Space] = static_cast<int>(KeyCode::Space);
    io.KeyMap[ImGuiKey_Enter] = static_cast<int>(KeyCode::Return);
    io.KeyMap[ImGuiKey_Escape] = static_cast<int>(KeyCode::Escape);
    io.KeyMap[ImGuiKey_KeyPadEnter] = static_cast<int>(KeyCode::KeypadEnter);
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    // Square corners and no anti-aliased fringes: every shape is then a rectangle, which the
    // software renderer fills and blends in runs instead of triangle by triangle.
    style.WindowRounding = 0;
    style.FrameRounding = 0;
    style.ChildRounding = 0;
    style.GrabRounding = 0;
    style.ScrollbarRounding = 0;
    style.AntiAliasedLines = false;
    style.AntiAliasedLinesUseTex = false;
    style.AntiAliasedFill = false;
    style.WindowPadding = ImVec2(6, 4);
    style.ItemSpacing = ImVec2(4, 4);
    // Slightly translucent, so the scene shows faintly through a window.
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    // Printable ASCII is always there; other characters join as texts bring them.
    for (unsigned c = 0x20; c < 0x7F; ++c) m_glyphs.insert(c);
    ImGui::SetCurrentContext(previous ? previous : m_context);
}

ImGuiGui::~ImGuiGui() {
    // The overlay's callbacks capture this object, so they go before anything they use is torn
    // down.
    if (m_overlay != 0) Engine::RenderSystem::RemoveOverlay(m_overlay);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_context);
    // Closes a frame left open by a pass that never reached EndPass.
    if (m_inFrame) ImGui::EndFrame();
    // The backend's shutdown works on the current context, so this has to come before the context
    // is destroyed.
    ReleaseRenderer();
    ImGui::DestroyContext(m_context);
    // If the destroyed context was itself the current one, there is nothing to go back to.
    if (previous != m_context) ImGui::SetCurrentContext(previous);
}

// Collects the characters the atlas must hold. The atlas cannot change while a frame is open, so a
// new character only sets a flag here and is baked when the next frame opens.
void ImGuiGui::NoteGlyphs(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned cp = NextCodePoint(text, i);
        // Control characters such as line breaks need no glyph, and code points above 0xFFFF do
        // not fit the 16-bit ranges handed to the atlas.
        if (cp < 0x20 || cp > 0xFFFF) continue;
        // The insertion reports true only for a character not yet in the set, so showing the same
        // text again causes no rebuild.
        if (m_glyphs.insert(cp).second) m_glyphsChanged = true;
    }
}

void ImGuiGui::RebuildFontsIfNeeded() {
    // A scale of 1.5 gives 14 * 1.5 = 21 pixels; a scale of 8 would give 112 and is held at 96.
    // Nearby scales that round to the same size share one atlas.
    const int pixels = std::clamp(static_cast<int>(std::lround(kFontSize * m_frameScale)), 6, 96);
    if (!m_glyphsChanged && pixels == m_fontPixels) return;
    ImFontAtlas* atlas = IO().Fonts;
    atlas->Clear();
    ImFontGlyphRangesBuilder builder;
    for (unsigned cp : m_glyphs) builder.AddChar(static_cast<ImWchar>(cp));
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // The atlas keeps a pointer to the ranges and reads them in Build, so they are held in a
    // member and not in the local vector.
    m_ranges.assign(ranges.begin(), ranges.end());
    ImFont* font = nullptr;
    const std::string& path = Engine::FontLibrary::SystemFontPath();
    if (!path.empty()) {
        ImFontConfig config;
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        font = atlas->AddFontFromFileTTF(path.c_str(), static_cast<float>(pixels), &config,
                                         m_ranges.data());
    }
    // With no system font path, or if no font came back from it, ImGui's built-in font is used at
    // the same pixel size.
    if (!font) {
        ImFontConfig config;
        config.SizePixels = static_cast<float>(pixels);
        atlas->AddFontDefault(&config);
    }
    atlas->Build();
    // Brings the glyphs back to 14 units for layout: at 21 pixels the factor is 14 / 21, and the
    // render scale of 1.5 then restores the 21 pixels on screen.
    IO().FontGlobalScale = kFontSize / static_cast<float>(pixels);
    m_fontPixels = pixels;
    m_glyphsChanged = false;
    // The texture is not uploaded here, since a renderer may not exist yet; DrawInto does it
    // before painting.
    m_textureStale = true;
}

void ImGuiGui::FeedInput() {
    ImGuiIO& io = IO();
    const float s = m_frameScale;
    const Engine::Vector2 p = Engine::Input::MousePosition();
    // The engine measures y from the bottom and in pixels, ImGui from the top and in GUI units. On
    // a screen 720 high at scale 2, y = 700 becomes (720 - 700) / 2 = 10.
    io.MousePos = ImVec2(p.x / s, (static_cast<float>(Engine::Screen::Height()) - p.y) / s);
    // A press and release inside one frame still reads as a press for one pass.
    io.MouseDown[0] = Engine::Input::GetMouseButton(0) || Engine::Input::GetMouseButtonDown(0);
    io.MouseWheel = Engine::Input::MouseScrollDelta().y;
    // The keys the debugger's windows captured, and those the game saw (a window without the
    // keyboard ignores them).
    for (int k : {8, 9, 13, 27, 32, 127, 271, 273, 274, 275, 276, 278, 279}) {
        const auto key = static_cast<Engine::KeyCode>(k);
        io.KeysDown[k] = Engine::Input::GetKey(key) || Engine::Input::GetKeyDown(key) ||
                         Engine::Input::GetCapturedKey(key);
    }
    for (const std::string* typed :
         {&Engine::Input::CapturedInputString(), &Engine::Input::InputString()}) {
        if (typed->empty()) continue;
        // The atlas for this frame is already built by now, so a newly typed character gets its
        // glyph in the next one.
        NoteGlyphs(*typed);
        io.AddInputCharactersUTF8(typed->c_str());
    }
}

// Opens the ImGui frame on the first window of a pass and does nothing for later ones. A pass
// without windows therefore opens no frame, and EndPass has nothing to render.
void ImGuiGui::EnsureFrame() {
    if (m_inFrame) return;
    ImGui::SetCurrentContext(m_context);
    // The scale is frozen for the whole pass. A SetMatrixScale call in the middle of it changes
    // m_scale only, so layout, input, hit rectangles and painting keep agreeing with each other.
    m_frameScale = m_scale;
    // Has to run before NewFrame, which locks the atlas until the frame ends.
    RebuildFontsIfNeeded();
    ImGuiIO& io = IO();
    io.DisplaySize = ImVec2(static_cast<float>(Engine::Screen::Width()) / m_frameScale,
                            static_cast<float>(Engine::Screen::Height()) / m_frameScale);
    // ImGui requires a positive time step, so a zero delta is raised to a tiny one.
    io.DeltaTime = std::max(Engine::Time::UnscaledDeltaTime(), 1e-4f);
    FeedInput();
    ImGui::NewFrame();
    m_inFrame = true;
}

void ImGuiGui::BeginPass() {
    // Where this frame's press landed, by the windows the game's input saw: the last pass's.
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector2 p = Engine::Input::MousePosition();
        m_pressedOnWindow =
            CoversScreenPoint({p.x, static_cast<float>(Engine::Screen::Height()) - p.y});
    }
    m_groups.clear();
    // Restarting the count gives a control the same ID in each pass, as long as the controls
    // before it are the same.
    m_idCounter = 0;
    m_windowRects.clear();
    // Until EndPass completes a new frame there is nothing to paint, so a pass that describes no
    // window leaves the screen bare.
    m_haveDrawData = false;
}

void ImGuiGui::EndPass() {
    if (!m_inFrame) return;
    ImGui::SetCurrentContext(m_context);
    ImGui::Render();
    // A window has the keyboard from a press on it (the press the debugger took from the game)
    // until a press beside every window. The GUI's own focus will not do: it focuses the top
    // window by itself.
    m_keyboardFocus = (m_pressedOnWindow && !m_windowRects.empty()) || IO().WantTextInput;
    m_inFrame = false;
    m_haveDrawData = true;
    // DrawInto paints a pass only in the frame whose number it carries.
    m_passFrame = Engine::Time::FrameCount();
    ++m_passCount;
    // The older hash is kept so that KeepLastPass can tell whether two passes in a row came out
    // the same.
    m_previousPassHash = m_passHash;
    m_passHash = HashDrawData();
    // Registered once, by the first finished pass that finds the render system running. One
    // callback paints, the other tells whether painting again would change nothing.
    if (m_overlay == 0 && Engine::RenderSystem::IsRunning())
        m_overlay = Engine::RenderSystem::AddBoundedOverlay(
            [this](Engine::Draw::Target& frame) { return DrawInto(frame); },
            [this] { return DrawsAsLastTime(); });
}

bool ImGuiGui::KeepLastPass() {
    // A new window is laid out over two passes (its size, then its content): only a pass that
    // drew what the one before it drew can stand for the next.
    if (m_inFrame || !m_haveDrawData || m_passHash != m_previousPassHash) return false;
    // Restamps the old pass with the current frame number; without this DrawInto would take it for
    // outdated and paint nothing.
    m_passFrame = Engine::Time::FrameCount();
    return true;
}

uint64_t ImGuiGui::HashDrawData() const {
    // FNV-1a over everything that decides the pixels.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // The geometry is in GUI units, so the same layout at another scale would otherwise have the
    // same hash while covering different pixels.
    mix(&m_frameScale, sizeof m_frameScale);
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return h;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        mix(list->VtxBuffer.Data, list->VtxBuffer.size_in_bytes());
        mix(list->IdxBuffer.Data, list->IdxBuffer.size_in_bytes());
        // TextureId is left out because DrawInto rewrites it after the hash is taken; a changed
        // atlas is caught by m_textureStale instead.
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            mix(&cmd.ClipRect, sizeof cmd.ClipRect);
            mix(&cmd.VtxOffset, sizeof cmd.VtxOffset);
            mix(&cmd.IdxOffset, sizeof cmd.IdxOffset);
            mix(&cmd.ElemCount, sizeof cmd.ElemCount);
        }
    }
    return h;
}

bool ImGuiGui::DrawsAsLastTime() const {
    // Equal hashes are not enough: the pass has to belong to this frame, the font texture has to
    // be up to date, and the frame has to be the same pixel memory and size that was last painted.
    const Engine::Draw::Target* frame = Engine::Display::Frame();
    return m_haveDrawData && m_passFrame == Engine::Time::FrameCount() && m_drawnValid &&
           m_passHash == m_drawnHash && !m_textureStale && frame != nullptr &&
           frame->Pixels() == m_surfacePixels && frame->Width() == m_surfaceWidth &&
           frame->Height() == m_surfaceHeight;
}

// Numbers controls by call order, so two buttons with the same text stay distinct. A control that
// appears or vanishes shifts the IDs after it for that pass. The caller has to match this with
// ImGui::PopID.
void ImGuiGui::PushId() {
    ImGui::PushID(++m_idCounter);
}

// Has to come before each laid-out control. ImGui starts a new line after every item, so in a row
// SameLine undoes that from the second item on: three items get it twice. A nested group counts as
// one item of its parent.
void ImGuiGui::BeforeItem() {
    if (m_groups.empty()) return;
    Group& g = m_groups.back();
    if (g.horizontal && g.items > 0) ImGui::SameLine();
    ++g.items;
}

Engine::Rect ImGuiGui::Window(int id, Engine::Rect rect, const std::function<void()>& content,
                              std::string_view title) {
    EnsureFrame();
    NoteGlyphs(title);
    // The position is imposed in every pass and ImGui's own moving is switched off, so the
    // caller's rectangle is the one source of where a window stands.
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
    // The given size is a minimum; together with auto-resizing, the window grows when its content
    // needs more.
    ImGui::SetNextWindowSizeConstraints(ImVec2(rect.width, rect.height), ImVec2(FLT_MAX, FLT_MAX));
    // ImGui derives the window's identity only from the part from ### on, so a title can change
    // without turning it into a new window.
    const std::string label = Plain(title) + "###debugger-window-" + std::to_string(id);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    m_currentWindow = id;
    m_dragDx = m_dragDy = 0;
    // Groups belong to one window, so those already open are set aside and put back afterwards,
    // whatever the content leaves on the stack.
    const std::vector<Group> outer = std::move(m_groups);
    m_groups.clear();
    if (ImGui::Begin(label.c_str(), nullptr, flags)) {
        if (content) content();
    }
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // End is required even when Begin returned false and the content was skipped.
    ImGui::End();
    m_groups = outer;
    m_currentWindow = -1;
    // The drag gathered by DragWindow shows only in the returned position. The caller has to pass
    // that rectangle in again for the window to move: from x = 100 with a drag of 5 it returns
    // 105.
    Engine::Rect out{pos.x + m_dragDx, pos.y + m_dragDy, size.x, size.y};
    // A window that grew to hold its content keeps the size it was given as its own.
    out.width = std::max(rect.width, 1.0f);
    out.height = std::max(rect.height, 1.0f);
    const float s = m_frameScale;
    // Hit tests need what is really on screen, so this takes the grown size, in pixels: a window
    // at 10 units with scale 2 starts at pixel 20.
    m_windowRects.push_back({pos.x * s, pos.y * s, size.x * s, size.y * s});
    return out;
}

// Has to be called from within a window's content, as it works on ImGui's current window and on
// m_currentWindow.
void ImGuiGui::DragWindow(Engine::Rect strip) {
    ImGuiIO& io = IO();
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // A strip may be given wider than the window: a width of 10000 from x = 0 in a window 300 wide
    // becomes 300.
    const float w = std::min(strip.width, size.x - strip.x);
    const ImVec2 min(pos.x + strip.x, pos.y + strip.y);
    const ImVec2 max(min.x + w, min.y + strip.height);
    const bool inStrip = io.MousePos.x >= min.x && io.MousePos.x < max.x &&
                         io.MousePos.y >= min.y && io.MousePos.y < max.y;
    // The hover test keeps a press on an overlapping window from dragging this one. The flag lets
    // the press count even when a control has just become active from it.
    if (ImGui::IsMouseClicked(0) && inStrip &&
        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        // The way the pointer came to the press is not part of the drag.
        m_draggingWindow = m_currentWindow;
        return;
    }
    // Once started, the drag no longer looks at the strip, so a fast pointer may leave it; only
    // releasing the button ends it.
    if (m_draggingWindow == m_currentWindow) {
        if (io.MouseDown[0]) {
            m_dragDx += io.MouseDelta.x;
            m_dragDy += io.MouseDelta.y;
        } else {
            m_draggingWindow = -1;
        }
    }
}

int ImGuiGui::Toolbar(int selected, const std::vector<std::string>& labels, float height,
                      float maxWidth) {
    BeforeItem();
    int chosen = selected;
    // Nothing to draw, and the width calculation below would divide by zero.
    if (labels.empty()) return chosen;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float avail = std::min(maxWidth, std::max(ImGui::GetContentRegionAvail().x, 60.0f));
    const float n = static_cast<float>(labels.size());
    // Shares the room equally after taking off the gaps: 300 units, three labels and a spacing of
    // 4 give (300 - 8) / 3, about 97.3 each. Below 20 units the buttons stop shrinking.
    const float w = std::max(20.0f, (avail - style.ItemSpacing.x * (n - 1)) / n);
    // Grouping makes the whole bar one item, so an enclosing row can place its next control beside
    // it.
    ImGui::BeginGroup();
    for (size_t i = 0; i < labels.size(); ++i) {
        NoteGlyphs(labels[i]);
        if (i > 0) ImGui::SameLine();
        const bool on = static_cast<int>(i) == selected;
        if (on) ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[ImGuiCol_ButtonActive]);
        PushId();
        if (ImGui::Button(Plain(labels[i]).c_str(), ImVec2(w, height)))
            chosen = static_cast<int>(i);
        ImGui::PopID();
        if (on) ImGui::PopStyleColor();
    }
    ImGui::EndGroup();
    return chosen;
}

// Measures the text without its tags, at one font size. The width is that of the widest line, and
// an empty text still gets the height of one line.
void ImGuiGui::MeasureRich(std::string_view text, float& width, float& height,
                           float fontSize) const {
    ImFont* font = ImGui::GetFont();
    const std::string plain = Plain(text);
    const ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0, plain.c_str());
    width = size.x;
    height = std::max(size.y, fontSize);
}

// Paints straight into the window's draw list and does not move the layout cursor, so callers in
// the flow have to reserve the room themselves, as Label and Box do with a Dummy.
void ImGuiGui::DrawRich(std::string_view text, float x, float y, float fontSize, bool centre,
                        float cellWidth) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    ImFont* font = ImGui::GetFont();
    const Engine::Color base = [] {
        const ImVec4 c = ImGui::GetStyleColorVec4(ImGuiCol_Text);
        return Engine::Color(c.x, c.y, c.z, c.w);
    }();
    const std::vector<Engine::TextRun> runs =
        Engine::RichText::Parse(text, base, static_cast<int>(fontSize), false);
    // Line by line, so that a centred line and the runs after a line break start right.
    std::vector<std::vector<Engine::TextRun>> lines(1);
    for (const Engine::TextRun& r : runs) {
        size_t start = 0;
        // A run may hold several line breaks. "a\nb" adds "a" to the current line, opens a new one
        // and adds "b" there; an empty piece adds no run, but its line still takes up height.
        while (true) {
            const size_t nl = r.text.find('\n', start);
            Engine::TextRun part = r;
            part.text =
                r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.text.empty()) lines.back().push_back(std::move(part));
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    // Bold is made by drawing the text twice, 0.6 screen pixels apart. Dividing by the scale keeps
    // that distance the same on screen: 0.3 units at scale 2.
    const float boldOffset = 0.6f / m_frameScale;
    for (const auto& line : lines) {
        float lineWidth = 0;
        for (const Engine::TextRun& r : line)
            lineWidth += font->CalcTextSizeA(fontSize, FLT_MAX, 0, r.text.c_str()).x;
        // A line wider than its cell starts at the left edge rather than to the left of it.
        float cx = centre ? x + std::max(0.0f, (cellWidth - lineWidth) / 2) : x;
        for (const Engine::TextRun& r : line) {
            const ImU32 col = ToImColor(r.color);
            const char* begin = r.text.c_str();
            const char* end = begin + r.text.size();
            list->AddText(font, fontSize, ImVec2(cx, y), col, begin, end);
            if (r.bold) list->AddText(font, fontSize, ImVec2(cx + boldOffset, y), col, begin, end);
            cx += font->CalcTextSizeA(fontSize, FLT_MAX, 0, begin, end).x;
        }
        // The same step of 1.2 font sizes is used by Label to reserve height, so the two have to
        // change together.
        y += fontSize * 1.2f;
    }
}

void ImGuiGui::Label(std::string_view text, const GuiOptions& options) {
    BeforeItem();
    NoteGlyphs(text);
    const float fontSize = options.fontSize > 0 ? static_cast<float>(options.fontSize) : kFontSize;
    float w = 0, h = 0;
    MeasureRich(text, w, h, fontSize);
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // Two lines at size 14 need 14 * 1.2 * 2 = 33.6 units, the distance DrawRich advances for
    // them.
    h = std::max(h, fontSize * 1.2f * lines);
    const float cellW = options.width > 0 ? options.width : w;
    const float cellH = options.height > 0 ? options.height : h;
    const bool centred =
        options.align == GuiAlign::LowerCenter || options.align == GuiAlign::MiddleCenter;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Pushes the text block to the bottom of its cell: with a cell 40 high and a text of 16.8 it
    // starts 23.2 units down.
    const float y = options.align == GuiAlign::LowerCenter ? at.y + cellH - h : at.y;
    // Centred in the room there is, while taking only the text's own width: a cell as wide as
    // the room would widen a window that sizes itself to its content, pass after pass.
    DrawRich(text, at.x, y, fontSize, centred,
             centred ? std::max(cellW, ImGui::GetContentRegionAvail().x) : cellW);
    // The text was only painted, so this takes its room in the layout.
    ImGui::Dummy(ImVec2(std::max(cellW, 1.0f), cellH));
}

void ImGuiGui::Box(std::string_view text, const GuiOptions& options) {
    BeforeItem();
    NoteGlyphs(text);
    float w = 0, h = 0;
    MeasureRich(text, w, h, kFontSize);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Without a given size, the padding is 4 units on each side and 2 above and below, matching
    // the offsets passed to DrawRich.
    const ImVec2 size(options.width > 0 ? options.width : w + 8,
                      options.height > 0 ? options.height : h + 4);
    // Draw list entries are painted in order, so the background has to go in before the text.
    ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y),
                                              ImGui::GetColorU32(ImGuiCol_FrameBg), 3);
    DrawRich(text, at.x + 4, at.y + 2, kFontSize, true, size.x - 8);
    ImGui::Dummy(size);
}

bool ImGuiGui::Button(std::string_view text, const GuiOptions& options) {
    BeforeItem();
    NoteGlyphs(text);
    Engine::Color color;
    // ImGui draws a button's label in a single colour, so the first tagged colour stands for the
    // whole text. The pushed style has to be popped under the same condition.
    const bool colored = FirstColor(text, color);
    if (colored) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    PushId();
    const bool pressed = ImGui::Button(Plain(text).c_str(), ImVec2(options.width, options.height));
    ImGui::PopID();
    if (colored) ImGui::PopStyleColor();
    return pressed;
}

bool ImGuiGui::IconButton(const std::shared_ptr<Engine::Texture2D>&, std::string_view text,
                          const GuiOptions& options) {
    // The counters' pictures are optional content; without a texture path the text shows alone.
    return Button(text, options);
}

bool ImGuiGui::RepeatButton(std::string_view text, const GuiOptions& options) {
    BeforeItem();
    NoteGlyphs(text);
    PushId();
    ImGui::Button(Plain(text).c_str(), ImVec2(options.width, options.height));
    // Reports true for as long as the button is held down, not just on the click. It refers to the
    // last item submitted, so it has to follow the button directly.
    const bool held = ImGui::IsItemActive();
    ImGui::PopID();
    return held;
}

bool ImGuiGui::Toggle(bool value, std::string_view text, const GuiOptions& options) {
    BeforeItem();
    NoteGlyphs(text);
    PushId();
    // Makes the box and its label a single item for an enclosing row.
    ImGui::BeginGroup();
    bool v = value;
    ImGui::Checkbox("##toggle", &v);
    ImGui::SameLine(0, 4);
    float w = 0, h = 0;
    MeasureRich(text, w, h, kFontSize);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float frame = ImGui::GetFrameHeight();
    // The requested width covers the whole control, so the square box and the gap of 4 come off
    // it: 200 units with a frame height of 20 leave 176 for the label. A longer text widens it.
    const float cellW = std::max(w, options.width > 0 ? options.width - frame - 4 : 0.0f);
    // The label toggles too, as the whole control does.
    if (ImGui::InvisibleButton("##label", ImVec2(std::max(cellW, 1.0f), frame))) v = !v;
    // The invisible button paints nothing, so the label is drawn by hand, centred in the frame
    // height: (20 - 14) / 2 = 3 units down for a frame of 20.
    DrawRich(text, at.x, at.y + (frame - kFontSize) / 2, kFontSize, false, cellW);
    ImGui::EndGroup();
    ImGui::PopID();
    return v;
}

// Keeps no text of its own: the caller has to store the returned value and pass it in again on the
// next pass, or the edit is lost.
std::string ImGuiGui::TextField(std::string_view text, int maxLength, const GuiOptions& options) {
    BeforeItem();
    NoteGlyphs(text);
    PushId();
    std::string value(text);
    // A width of -1 lets the field reach to the right edge of the available room.
    ImGui::SetNextItemWidth(options.width > 0 ? options.width : -1);
    ImGui::InputText("##field", &value);
    ImGui::PopID();
    // The limit counts bytes, not characters, and zero or less means no limit.
    if (maxLength > 0 && value.size() > static_cast<size_t>(maxLength)) {
        // Cut at a character boundary.
        size_t cut = static_cast<size_t>(maxLength);
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    return value;
}

void ImGuiGui::FlexibleSpace() {
    BeforeItem();
    // A gap of fixed size, 6 units wide, which does not grow with the room left in the row.
    ImGui::Dummy(ImVec2(6, 1));
}

void ImGuiGui::BeginHorizontal(bool box) {
    // Runs before the new group is pushed, so the row is counted and placed as an item of its
    // parent.
    BeforeItem();
    ImGui::BeginGroup();
    m_groups.push_back({true, box, 0, false, 0, 0});
}

void ImGuiGui::EndHorizontal() {
    // The entry on the stack knows its own kind, so both sorts of group close in the same way.
    EndVertical();
}

void ImGuiGui::BeginVertical(bool box) {
    BeforeItem();
    ImGui::BeginGroup();
    if (box) ImGui::Dummy(ImVec2(1, 1));
    m_groups.push_back({false, box, 0, false, 0, 0});
}

void ImGuiGui::EndVertical() {
    if (m_groups.empty()) return;
    // Copied before the pop, because the box flag is still needed below.
    const Group g = m_groups.back();
    m_groups.pop_back();
    ImGui::EndGroup();
    if (g.box) {
        // Right after EndGroup the last item is the group itself, so this is its full extent. The
        // border is drawn 2 units outside it and takes no room in the layout.
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2),
                                            ImVec2(max.x + 2, max.y + 2),
                                            ImGui::GetColorU32(ImGuiCol_Border), 3);
    }
}

Engine::Vector2 ImGuiGui::BeginScrollView(Engine::Vector2 scroll, const GuiOptions& options) {
    BeforeItem();
    PushId();
    const unsigned id = ImGui::GetID("##scroll");
    ImGui::BeginChild(id, ImVec2(options.width, options.height), false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    // A view asked for beyond its end is pinned there: it follows its content's end.
    const bool pinned = scroll.y >= 1e7f;
    auto it = m_scrolls.find(id);
    // The scroll is forced only when the caller passes something other than the last answer;
    // otherwise the wheel's movement would be overwritten. After an answer of 60, passing 60
    // leaves the view alone, while 100 moves it.
    if (!pinned &&
        (it == m_scrolls.end() || it->second.x != scroll.x || it->second.y != scroll.y)) {
        ImGui::SetScrollX(scroll.x);
        ImGui::SetScrollY(scroll.y);
    }
    // ImGui applies a requested scroll when the child next begins, so this still reads the old
    // position in the pass that asks for a new one.
    const Engine::Vector2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    m_scrolls[id] = pinned ? scroll : now;
    Group g{false, false, 0, true, 0, 0};
    g.pinnedToEnd = pinned;
    m_groups.push_back(g);
    // A pinned view answers with the request itself, so a caller that passes the answer back stays
    // pinned.
    return pinned ? scroll : now;
}

void ImGuiGui::EndScrollView() {
    if (!m_groups.empty()) {
        // The end of this pass's content, at the bottom.
        if (m_groups.back().pinnedToEnd) ImGui::SetScrollHereY(1.0f);
        m_groups.pop_back();
    }
    // The child window and the ID were opened by BeginScrollView and close in reverse order.
    ImGui::EndChild();
    ImGui::PopID();
}

// The cursor's start position already includes the window's scroll, so controls placed from this
// origin inside a scroll area move along with its content.
void ImGuiGui::AreaOrigin(float& x, float& y) const {
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 start = ImGui::GetCursorStartPos();
    x = pos.x + start.x;
    y = pos.y + start.y;
}

void ImGuiGui::LabelAt(Engine::Rect rect, std::string_view text) {
    NoteGlyphs(text);
    float x = 0, y = 0;
    AreaOrigin(x, y);
    // Cuts the text at its rectangle; the last argument also keeps it inside the clip already in
    // force, such as the edge of a scroll area.
    ImGui::PushClipRect(ImVec2(x + rect.x, y + rect.y),
                        ImVec2(x + rect.x + rect.width, y + rect.y + rect.height), true);
    DrawRich(text, x + rect.x, y + rect.y + std::max(0.0f, (rect.height - kFontSize) / 2),
             kFontSize, false, rect.width);
    ImGui::PopClipRect();
}

// Only paints, so it has to be called before the controls that are to appear on top of it.
void ImGuiGui::BoxAt(Engine::Rect rect) {
    float x = 0, y = 0;
    AreaOrigin(x, y);
    ImGui::GetWindowDrawList()->AddRectFilled(
        ImVec2(x + rect.x, y + rect.y), ImVec2(x + rect.x + rect.width, y + rect.y + rect.height),
        ImGui::GetColorU32(ImGuiCol_FrameBg), 3);
}

bool ImGuiGui::ButtonAt(Engine::Rect rect, std::string_view text, bool invisible) {
    NoteGlyphs(text);
    float x = 0, y = 0;
    AreaOrigin(x, y);
    // An absolute control should not shift the flow, so the cursor is put back afterwards.
    const ImVec2 saved = ImGui::GetCursorPos();
    ImGui::SetCursorScreenPos(ImVec2(x + rect.x, y + rect.y));
    PushId();
    // ImGui does not accept an invisible button of zero size and reads zero on a normal one as
    // "fit the label", hence the minimum of 1.
    const ImVec2 size(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f));
    const bool pressed =
        invisible ? ImGui::InvisibleButton("##at", size) : ImGui::Button(Plain(text).c_str(), size);
    ImGui::PopID();
    ImGui::SetCursorPos(saved);
    return pressed;
}

Engine::Vector2 ImGuiGui::BeginScrollArea(Engine::Rect rect, Engine::Vector2 scroll,
                                          Engine::Rect content) {
    float x = 0, y = 0;
    AreaOrigin(x, y);
    const ImVec2 saved = ImGui::GetCursorPos();
    ImGui::SetCursorScreenPos(ImVec2(x + rect.x, y + rect.y));
    PushId();
    const unsigned id = ImGui::GetID("##area");
    ImGui::BeginChild(id, ImVec2(rect.width, rect.height), true);
    // The same rule as in BeginScrollView: only a value that differs from the last answer moves
    // the area.
    auto it = m_scrolls.find(id);
    if (it == m_scrolls.end() || it->second.x != scroll.x || it->second.y != scroll.y) {
        ImGui::SetScrollX(scroll.x);
        ImGui::SetScrollY(scroll.y);
    }
    const Engine::Vector2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    m_scrolls[id] = now;
    // The content's extent is what can be scrolled to.
    ImGui::Dummy(ImVec2(content.width, content.height));
    // The parent's cursor travels on the group stack, so nested areas each get their own back.
    m_groups.push_back({false, false, 0, true, saved.x, saved.y});
    return now;
}

void ImGuiGui::EndScrollArea() {
    Group g;
    if (!m_groups.empty()) {
        g = m_groups.back();
        m_groups.pop_back();
    }
    ImGui::EndChild();
    ImGui::PopID();
    // SetCursorPos acts on the current window, so it has to wait until EndChild has made the
    // parent current again.
    ImGui::SetCursorPos(ImVec2(g.savedX, g.savedY));
}

void ImGuiGui::SetClipboardText(std::string text) {
    Engine::Clipboard::SetText(text);
}

std::string ImGuiGui::ClipboardText() const {
    return Engine::Clipboard::GetText();
}

// Takes pixels from the top left. Between passes the rectangles are those of the last pass; during
// a pass they cover the windows finished so far.
bool ImGuiGui::CoversScreenPoint(Engine::Vector2 p) const {
    for (const Engine::Rect& r : m_windowRects)
        if (r.Contains(p)) return true;
    return false;
}

bool ImGuiGui::EnsureRenderer(Engine::Draw::Target& frame) {
    void* pixels = frame.Pixels();
    // The renderer is bound to one block of pixels, so it is reused only while the frame keeps the
    // same memory and size.
    if (m_renderer && pixels == m_surfacePixels && frame.Width() == m_surfaceWidth &&
        frame.Height() == m_surfaceHeight)
        return true;
    ReleaseRenderer();
    // The surface wraps the frame's memory without copying or owning it, so painting lands
    // directly in the frame. SDL wants the row length in bytes, hence the stride times 4: 1280
    // becomes 5120.
    m_surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, frame.Width(), frame.Height(), 32,
                                                   frame.Stride() * 4, SDL_PIXELFORMAT_RGB888);
    if (!m_surface) return false;
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
        return false;
    }
    m_surfacePixels = pixels;
    m_surfaceWidth = frame.Width();
    m_surfaceHeight = frame.Height();
    ImGui_ImplSDLRenderer_Init(m_renderer);
    m_backendReady = true;
    // A new renderer has no font texture yet, even if the atlas is unchanged.
    m_textureStale = true;
    return true;
}

// Tears down from the user to the used: the backend's textures, then the renderer, then the
// surface it draws on. Calling it with nothing set up is harmless, and EnsureRenderer does so the
// first time.
void ImGuiGui::ReleaseRenderer() {
    if (m_backendReady) ImGui_ImplSDLRenderer_Shutdown();
    m_backendReady = false;
    // Whatever was painted belonged to the old surface, so DrawsAsLastTime must not vouch for it.
    m_drawnValid = false;
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    m_renderer = nullptr;
    m_surface = nullptr;
    m_surfacePixels = nullptr;
}

Engine::Draw::Box ImGuiGui::DrawInto(Engine::Draw::Target& frame) {
    // Only what the pass of this very frame drew: a debugger that stopped drawing shows nothing.
    if (!m_haveDrawData || m_passFrame != Engine::Time::FrameCount()) return {};
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_context);
    Engine::Draw::Box covered;
    ImDrawData* data = ImGui::GetDrawData();
    if (data && data->Valid && EnsureRenderer(frame)) {
        if (m_textureStale) {
            ImGui_ImplSDLRenderer_DestroyFontsTexture();
            ImGui_ImplSDLRenderer_CreateFontsTexture();
            m_textureStale = false;
        }
        // The pass was recorded against the atlas, whose texture may be newer than the pass.
        const ImTextureID texture = IO().Fonts->TexID;
        for (int n = 0; n < data->CmdListsCount; ++n)
            for (ImDrawCmd& cmd : data->CmdLists[n]->CmdBuffer) cmd.TextureId = texture;
        // The draw data is in GUI units; this turns them into pixels at the scale the pass was
        // laid out with.
        SDL_RenderSetScale(m_renderer, m_frameScale, m_frameScale);
        ImGui_ImplSDLRenderer_RenderDrawData(data);
        // SDL queues its drawing commands; the flush makes sure the pixels are in the frame before
        // it is handed back.
        SDL_RenderFlush(m_renderer);
        m_drawnHash = m_passHash;
        m_drawnValid = true;
        for (const Engine::Rect& r : m_windowRects) {
            // Rounds outwards and adds a margin of 2 pixels: x = 10.4 with a width of 100.2 gives
            // 8 to 113.
            const Engine::Draw::Box b{static_cast<int>(std::floor(r.x)) - 2,
                                      static_cast<int>(std::floor(r.y)) - 2,
                                      static_cast<int>(std::ceil(r.x + r.width)) + 2,
                                      static_cast<int>(std::ceil(r.y + r.height)) + 2};
            // The first window replaces the empty box, as joining with its corners could stretch
            // the result; later windows extend it to the smallest box around them all.
            covered = covered.Empty() ? b
                                      : Engine::Draw::Box{
                                            std::min(covered.x0, b.x0), std::min(covered.y0, b.y0),
                                            std::max(covered.x1, b.x1), std::max(covered.y1, b.y1)};
        }
    }
    ImGui::SetCurrentContext(previous ? previous : m_context);
    return covered;
}

}  // namespace Pellimorne::Debugger
