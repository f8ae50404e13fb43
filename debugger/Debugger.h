#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debugger/DebuggerCommand.h"
#include "debugger/IGui.h"
#include "debugger/IWindow.h"
#include "debugger/WindowGroup.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {
class Texture2D;
}

namespace Pellimorne::Debugger {

// The runtime debugger: an immediate-mode console over everything else. Closed, a small icon
// window shows the frame rate and the counts of info, warning and error messages; a tap on a
// count opens the full window with its toolbar of pages. Kept across scene loads.
class Debugger : public Engine::Behaviour {
    PELLI_COMPONENT(Debugger, "Pellimorne.Debugger.Debugger")
public:
    class Fps;
    class Console;
    class Button;
    class Code;
    class Select;
    class Billboard;
    class WindowSize;

    static constexpr Engine::Rect DefaultIconRect{10, 120, 50, 50};
    static constexpr Engine::Rect DefaultDragRect{0, 0, std::numeric_limits<float>::max(), 20};
    static constexpr Engine::Rect DefaultWindowRect{0, 200, 640, 380};
    static float DefaultWindowScale() { return s_defaultWindowScale; }

    Debugger();
    ~Debugger() override;

    // The template's settings; set them before the object becomes active.
    std::shared_ptr<Engine::Texture2D> m_infoImage, m_warningImage, m_errorImage;
    std::string m_skin;
    Engine::Ref<Engine::GameObject> m_maskCanvas;
    float m_initWindowScale = 1.5f;

    bool ShowFullWindow() const { return m_showFullWindow; }
    void SetShowFullWindow(bool show) { m_showFullWindow = show; }
    Engine::Rect IconRect() const { return m_iconRect; }
    void SetIconRect(Engine::Rect r) { m_iconRect = r; }
    Engine::Rect WindowRect() const { return m_windowRect; }
    void SetWindowRect(Engine::Rect r) { m_windowRect = r; }
    float WindowScale() const { return m_windowScale; }
    void SetWindowScale(float s) { m_windowScale = s; }
    // Screen width / 960: GUI units grow with the screen.
    float UiAdaptiveScale() const { return m_uiAdaptiveScale; }
    // The GUI matrix's scale: WindowScale x the adaptive scale.
    float GuiScale() const { return m_windowScale * m_uiAdaptiveScale; }
    float CurrentFps() const;

    DebuggerManager& GetDebuggerManager() { return *m_debuggerManager; }
    void RegisterDebuggerWindow(std::string_view path, IWindow* window,
                                const std::vector<std::any>& args);

    Console& GetConsole() { return *m_console; }
    // The GUI the debugger and its pages draw with (DebuggerGui's).
    static IGui& Gui();

    // The class whose commands the command pages list.
    virtual const DebuggerType& GetDebuggerType() const;
    // Run at the end of the start step.
    virtual void StartForPartialCustomMethods() {}
    virtual void HelloWorld();

    // The commands of the debugger class itself (HelloWorld).
    static const DebuggerType& StaticDebuggerType();

    // "<color=#rrggbbaa>" with the colour's bytes in lower-case hex.
    static std::string ColorTag(Engine::Color color);
    static constexpr Engine::Color kWhite{1, 1, 1, 1};
    static constexpr Engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    static constexpr Engine::Color kRed{1, 0, 0, 1};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Everything the closed icon's pass depends on: while it stays the same, the GUI shows the
    // last pass again instead of a new one, so the closed debugger costs next to nothing.
    struct IconState {
        float fps = 0;
        int info = 0, warning = 0, error = 0;
        Engine::Rect iconRect;
        float scale = 1;
        std::string skin;
        int screenWidth = 0, screenHeight = 0;
        const void* images[3] = {};
        Engine::Vector2 mouse, scroll;
        bool held = false, pressed = false, released = false, keys = false;
        bool operator==(const IconState&) const = default;
    };
    IconState CurrentIconState();

    void CaptureInput(bool capture);
    void DrawFullWindow();
    void DrawIcon();
    void DrawToolbar(WindowGroup& group, bool root);
    void SetMaskActive(bool active);

    static inline float s_defaultWindowScale = 1;

    bool m_showFullWindow = false;
    bool m_started = false;
    std::optional<IconState> m_lastIconPass;  // the state the last icon pass was made in
    Engine::Rect m_iconRect = DefaultIconRect;
    Engine::Rect m_windowRect = DefaultWindowRect;
    float m_windowScale = 1;
    float m_uiAdaptiveScale = 1;
    int m_resolutionWidth = 0, m_resolutionHeight = 0;
    std::unique_ptr<DebuggerManager> m_debuggerManager;
    std::unique_ptr<Fps> m_fps;
    std::unique_ptr<Console> m_console;
    std::unique_ptr<Code> m_code;
    std::unique_ptr<Select> m_select;
    std::unique_ptr<Button> m_button;
    std::unique_ptr<Billboard> m_billboard;
    std::unique_ptr<WindowSize> m_windowSize;
};

// The frame-rate counter: frames over unscaled time, refreshed every half second.
class Debugger::Fps {
public:
    static constexpr float m_refreshInterval = 0.5f;
    void Update(float unscaledDeltaTime);
    float CurrentFps() const { return m_currentFps; }

private:
    int m_frames = 0;
    float m_accumulator = 0;
    float m_timeLeft = m_refreshInterval;
    float m_currentFps = 0;
};

}  // namespace Pellimorne::Debugger
