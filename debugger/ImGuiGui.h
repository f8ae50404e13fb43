#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "debugger/IGui.h"
#include "engine/render/Draw.h"

struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Surface;

namespace Pellimorne::Debugger {

// The debugger's GUI drawn with Dear ImGui. A pass describes the GUI in GUI units; the frame's
// render step draws the last pass over the scene with SDL's software renderer on a surface that
// wraps the screen's frame, scaled by the GUI matrix. The font atlas holds the glyphs the GUI has
// shown, at the pixel size of the current scale, so text stays sharp at every scale; a text
// with new characters brings them in at the next pass. Input comes from the engine's pointer and
// keys (logical screen points), so it matches what the frame shows in a window or headless.
class ImGuiGui : public IGui {
public:
    ImGuiGui();
    ~ImGuiGui() override;
    ImGuiGui(const ImGuiGui&) = delete;
    ImGuiGui& operator=(const ImGuiGui&) = delete;

    // Draws the last pass into a frame; returns the box it covered.
    Engine::Draw::Box DrawInto(Engine::Draw::Target& frame);

    void BeginPass() override;
    void EndPass() override;
    bool KeepLastPass() override;
    // Passes described so far (kept ones not counted).
    int PassCount() const { return m_passCount; }
    float MatrixScale() const override { return m_scale; }
    void SetMatrixScale(float scale) override { m_scale = scale > 0 ? scale : 1; }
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
    void SetClipboardText(std::string text) override;
    std::string ClipboardText() const override;
    bool CoversScreenPoint(Engine::Vector2 screenTopLeft) const override;
    bool HasKeyboardFocus() const override { return m_keyboardFocus; }

private:
    struct Group {
        bool horizontal = false;
        bool box = false;
        int items = 0;
        bool child = false;            // a scroll view or area (a child window)
        float savedX = 0, savedY = 0;  // the parent's cursor, for absolute areas
        bool pinnedToEnd = false;      // a scroll view that follows its end
    };

    void EnsureFrame();
    void FeedInput();
    void RebuildFontsIfNeeded();
    void NoteGlyphs(std::string_view text);
    void BeforeItem();
    void PushId();
    // Screen position (GUI units) of the current area's origin, for absolute controls.
    void AreaOrigin(float& x, float& y) const;
    // Draws rich text at a position; returns its size.
    void MeasureRich(std::string_view text, float& width, float& height, float fontSize) const;
    void DrawRich(std::string_view text, float x, float y, float fontSize, bool centre,
                  float cellWidth);
    uint64_t HashDrawData() const;
    // The last pass would draw exactly what the frame already shows.
    bool DrawsAsLastTime() const;
    bool EnsureRenderer(Engine::Draw::Target& frame);
    void ReleaseRenderer();

    ImGuiContext* m_context = nullptr;
    bool m_inFrame = false;
    bool m_haveDrawData = false;
    float m_scale = 1;
    float m_frameScale = 1;  // the scale the pass under way was laid out at
    std::string m_skin;
    std::string m_clipboard;  // the text handed to Dear ImGui's clipboard reader
    long long m_passFrame = -1;
    uint64_t m_passHash = 0, m_drawnHash = 0;
    uint64_t m_previousPassHash = 0;  // of the pass before the last
    int m_passCount = 0;
    bool m_drawnValid = false;
    std::vector<Group> m_groups;
    int m_idCounter = 0;
    // The window being drawn and the drag under way.
    int m_currentWindow = -1;
    int m_draggingWindow = -1;
    float m_dragDx = 0, m_dragDy = 0;
    std::vector<Engine::Rect> m_windowRects;        // screen pixels, of the last pass
    std::map<unsigned, Engine::Vector2> m_scrolls;  // the scroll last answered, per view
    bool m_mouseWasTapped = false;
    bool m_keyboardFocus = false;    // after the last pass
    bool m_pressedOnWindow = false;  // the last press landed on a window
    std::set<unsigned> m_keysTapped;
    // Fonts.
    std::set<unsigned> m_glyphs;
    bool m_glyphsChanged = true;
    int m_fontPixels = 0;
    bool m_textureStale = true;
    std::vector<unsigned short> m_ranges;
    // Drawing.
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    void* m_surfacePixels = nullptr;
    int m_surfaceWidth = 0, m_surfaceHeight = 0;
    bool m_backendReady = false;
    int m_overlay = 0;
};

}  // namespace Pellimorne::Debugger
