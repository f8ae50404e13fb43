/*
 * Runs the debugger's life on its game object: Awake resets layout and scale, Start links the
 * pages and hands them to the window manager, and Update keeps the timing and screen figures that
 * OnGUI draws with. One OnGUI call makes at most one new GUI pass, either the icon window or the
 * full one, chosen by m_showFullWindow at its start, so a change to that flag during a pass shows
 * in the next one. Input capture is turned on only once Start has run and is dropped on disable
 * and destroy.
 */
#include "debugger/Debugger.h"

#include <cmath>
#include <cstdio>

#include "debugger/DebuggerGui.h"
#include "debugger/DebuggerPages.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Debugger {

namespace {

// Puts the GUI's matrix and skin back however the pass ends.
class GuiStateGuard {
public:
    // Reads the scale and skin at construction, so make the guard before changing either. It holds
    // a reference, so the GUI must outlive it.
    explicit GuiStateGuard(IGui& gui)
        : m_gui(gui), m_scale(gui.MatrixScale()), m_skin(gui.Skin()) {}
    ~GuiStateGuard() {
        m_gui.SetMatrixScale(m_scale);
        m_gui.SetSkin(m_skin);
    }
    GuiStateGuard(const GuiStateGuard&) = delete;
    GuiStateGuard& operator=(const GuiStateGuard&) = delete;

private:
    IGui& m_gui;
    float m_scale;
    std::string m_skin;
};

std::string Bold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

}  // namespace

Debugger::Debugger()
    : m_debuggerManager(std::make_unique<DebuggerManager>()),
      m_fps(std::make_unique<Fps>()),
      m_console(std::make_unique<Console>()),
      m_code(std::make_unique<Code>()),
      m_select(std::make_unique<Select>()),
      m_button(std::make_unique<Button>()),
      m_billboard(std::make_unique<Billboard>()),
      m_windowSize(std::make_unique<WindowSize>()) {}

// Defined here because the header only forward-declares the page classes: destroying their
// unique_ptrs needs the full types.
Debugger::~Debugger() = default;

float Debugger::CurrentFps() const {
    return m_fps->CurrentFps();
}

void Debugger::RegisterDebuggerWindow(std::string_view path, IWindow* window,
                                      const std::vector<std::any>& args) {
    m_debuggerManager->RegisterDebuggerWindow(path, window, args);
}

IGui& Debugger::Gui() {
    return DebuggerGui::Current();
}

const DebuggerType& Debugger::StaticDebuggerType() {
    // Built once, on the first call, and kept for the rest of the run, so the pointers Commands()
    // takes into it stay valid. The null base ends the chain that Commands() walks.
    static const DebuggerType type = [] {
        DebuggerType t("Debugger", nullptr);
        // HelloWorld is virtual, so the stored member pointer runs a subclass's override.
        t.Add("HelloWorld", &Debugger::HelloWorld, DebuggerButtonDebugAttribute{"HelloWorld", 1000},
              DebuggerCodeDebugAttribute{"HelloWorld", "HelloWorld", 1000},
              DebuggerSelectDebugAttribute{"HelloWorld", 1000});
        return t;
    }();
    return type;
}

const DebuggerType& Debugger::GetDebuggerType() const {
    return StaticDebuggerType();
}

void Debugger::HelloWorld() {
    Engine::Debug::Log("HelloWorld");
}

std::string Debugger::ColorTag(Engine::Color color) {
    auto byte = [](float c) {
        // Clamping keeps each byte within 0 to 255; a larger value would print more than two hex
        // digits and break the tag. kYellow's green, 235/255, comes back as 235, so its tag is
        // "<color=#ffeb04ff>".
        const float v = c < 0 ? 0 : (c > 1 ? 1 : c);
        return static_cast<unsigned>(std::lround(v * 255.0f));
    };
    // The tag is 17 characters plus the terminator.
    char buf[24];
    std::snprintf(buf, sizeof buf, "<color=#%02x%02x%02x%02x>", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a));
    return buf;
}

void Debugger::Awake() {
    Engine::DontDestroyOnLoad(GetGameObject());
    // The counters' icons are optional: without them the counts show as text.
    std::string ignored;
    // An icon the template already set is kept; only empty ones are loaded.
    if (!m_infoImage)
        m_infoImage = Engine::Resources::Load<Engine::Texture2D>("Debugger/img_iconInfo", &ignored);
    if (!m_warningImage)
        m_warningImage =
            Engine::Resources::Load<Engine::Texture2D>("Debugger/img_iconWarning", &ignored);
    if (!m_errorImage)
        m_errorImage =
            Engine::Resources::Load<Engine::Texture2D>("Debugger/img_iconError", &ignored);
    // GuiScale() multiplies by this value, so zero would shrink the GUI to nothing; zero and
    // negative settings become 0.1.
    const float scale = m_initWindowScale <= 0 ? 0.1f : m_initWindowScale;
    s_defaultWindowScale = scale;
    m_windowScale = scale;
    m_showFullWindow = false;
    m_iconRect = DefaultIconRect;
    m_windowRect = DefaultWindowRect;
    m_resolutionWidth = Engine::Screen::Width();
    m_resolutionHeight = Engine::Screen::Height();
    // A screen 1080 wide gives 1.125. With the default start scale of 1.5, GuiScale() is 1.6875
    // and the 640-unit window spans 1080 pixels.
    m_uiAdaptiveScale = static_cast<float>(m_resolutionWidth) / 960.0f;
    SetMaskActive(false);
}

void Debugger::Start() {
    // Link the pages before they are registered and can be drawn: the window-size page, for one,
    // draws nothing while this pointer is null.
    m_code->m_debugger = this;
    m_select->m_debugger = this;
    m_button->m_debugger = this;
    m_windowSize->m_debugger = this;
    const std::vector<std::any> none;
    RegisterDebuggerWindow("Console", m_console.get(), none);
    RegisterDebuggerWindow("Debug/Button", m_button.get(), none);
    RegisterDebuggerWindow("Debug/Code", m_code.get(), none);
    RegisterDebuggerWindow("Debug/Select", m_select.get(), none);
    RegisterDebuggerWindow("Billboard", m_billboard.get(), none);
    RegisterDebuggerWindow("Window", m_windowSize.get(), none);
    // From here on OnEnable may take the input back after a disable; the first capture is made
    // right below.
    m_started = true;
    CaptureInput(true);
    StartForPartialCustomMethods();
}

void Debugger::CaptureInput(bool capture) {
    if (!capture) {
        Engine::Input::SetPointerCapture(nullptr);
        Engine::Input::SetKeyboardCapture(nullptr);
        return;
    }
    // Presses on the debugger's windows are the debugger's: the game under them never sees them.
    Engine::Input::SetPointerCapture([](Engine::Vector2 screen) {
        // Input counts y from the bottom of the screen and the GUI from the top, hence the flip:
        // on a screen 1920 high, y 1900 is 20 from the top.
        return Gui().CoversScreenPoint(
            {screen.x, static_cast<float>(Engine::Screen::Height()) - screen.y});
    });
    // So are keys and typing while one of its windows has the keyboard.
    Engine::Input::SetKeyboardCapture([] { return Gui().HasKeyboardFocus(); });
}

void Debugger::OnEnable() {
    // The first enable comes before Start, when no page is registered yet, so it is left to Start.
    if (m_started) CaptureInput(true);
}

void Debugger::OnDisable() {
    // Hidden, it draws nothing and takes nothing.
    CaptureInput(false);
}

void Debugger::OnDestroy() {
    // The capture callbacks call Gui(), so they go before the engine's GUI is released.
    CaptureInput(false);
    DebuggerGui::ReleaseEngineGui();
}

void Debugger::Update() {
    // Unscaled time keeps the frame rate right while the game is slowed or paused.
    m_fps->Update(Engine::Time::UnscaledDeltaTime());
    const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
    if (w != m_resolutionWidth || h != m_resolutionHeight) {
        m_uiAdaptiveScale = static_cast<float>(w) / 960.0f;
        m_resolutionWidth = w;
        m_resolutionHeight = h;
    }
}

Debugger::IconState Debugger::CurrentIconState() {
    // Must come first: the counts read below, and again in DrawIcon, are the ones this refreshes.
    m_console->RefreshCount();
    IconState s;
    s.fps = CurrentFps();
    s.info = m_console->InfoCount();
    s.warning = m_console->WarningCount();
    s.error = m_console->ErrorCount();
    s.iconRect = m_iconRect;
    s.scale = GuiScale();
    s.skin = m_skin;
    s.screenWidth = Engine::Screen::Width();
    s.screenHeight = Engine::Screen::Height();
    s.images[0] = m_infoImage.get();
    s.images[1] = m_warningImage.get();
    s.images[2] = m_errorImage.get();
    s.mouse = Engine::Input::MousePosition();
    s.scroll = Engine::Input::MouseScrollDelta();
    s.held = Engine::Input::GetMouseButton(0);
    s.pressed = Engine::Input::GetMouseButtonDown(0);
    s.released = Engine::Input::GetMouseButtonUp(0);
    s.keys = Engine::Input::AnyKeyDown() || !Engine::Input::InputString().empty() ||
             !Engine::Input::CapturedInputString().empty();
    return s;
}

void Debugger::OnGUI() {
    if (!m_debuggerManager) return;
    IGui& gui = Gui();
    std::optional<IconState> icon;
    if (!m_showFullWindow) {
        icon = CurrentIconState();
        // An equal state is not enough: KeepLastPass() can refuse, and then the icon is drawn
        // anew.
        if (icon == m_lastIconPass && gui.KeepLastPass()) return;
    }
    // Empty while the full window shows, so the first closed pass after it never matches. DrawIcon
    // then surely runs, which also switches the mask off.
    m_lastIconPass = icon;
    gui.BeginPass();
    {
        // The inner scope puts scale and skin back before EndPass.
        GuiStateGuard keep(gui);
        gui.SetSkin(m_skin);
        gui.SetMatrixScale(GuiScale());
        if (m_showFullWindow) {
            DrawFullWindow();
        } else {
            DrawIcon();
        }
    }
    gui.EndPass();
}

void Debugger::DrawFullWindow() {
    IGui& gui = Gui();
    // The window answers where it was dragged; its size is what the pages left (the window-size
    // page changes it while the window draws).
    const Engine::Rect placed = gui.Window(
        0, m_windowRect,
        [this, &gui] {
            gui.DragWindow(DefaultDragRect);
            DrawToolbar(m_debuggerManager->DebuggerWindowRoot(), true);
        },
        "<b>DEBUGGER</b>");
    m_windowRect.x = placed.x;
    m_windowRect.y = placed.y;
    SetMaskActive(true);
}

void Debugger::DrawIcon() {
    IGui& gui = Gui();
    const std::string title =
        Bold(ColorTag(kWhite) + Bold(Framework::Utility::Number::ToString(CurrentFps(), "F2")) +
             "</color>");
    // The whole rectangle is taken back here, since nothing in the icon's contents edits it.
    m_iconRect = gui.Window(
        0, m_iconRect,
        [this, &gui] {
            gui.DragWindow(DefaultDragRect);
            GuiOptions fps;
            fps.fontSize = 10;
            fps.align = GuiAlign::LowerCenter;
            gui.Label(ColorTag(kWhite) + "<b>FPS</b></color>", fps);
            auto count = [](Engine::Color c, int n) {
                return ColorTag(c) + Bold(std::to_string(n)) + "</color>";
            };
            gui.BeginHorizontal(true);
            const GuiOptions size = GuiOptions::Size(30, 20);
            bool open = false;
            // The |= matters: || would stop at a pressed button and leave the ones after it
            // undrawn in this pass.
            open |= gui.IconButton(m_infoImage, count(kWhite, m_console->InfoCount()), size);
            open |= gui.IconButton(m_warningImage, count(kYellow, m_console->WarningCount()), size);
            open |= gui.IconButton(m_errorImage, count(kRed, m_console->ErrorCount()), size);
            gui.EndHorizontal();
            if (open) m_showFullWindow = true;
        },
        title);
    SetMaskActive(false);
}

// Draws one level of tabs and then the selected page. Labels follow the group's own order, so the
// toolbar's answer serves directly as a window index. "Close" comes last and only at the root,
// which gives it the index WindowCount(): with four windows the tabs are 0 to 3 and "Close" is 4.
void Debugger::DrawToolbar(WindowGroup& group, bool root) {
    IGui& gui = Gui();
    std::vector<std::string> labels;
    for (const std::string& name : group.GetWindowNames()) labels.push_back(Bold(name));
    if (root) labels.push_back(Bold("Close"));
    const int chosen =
        gui.Toolbar(group.SelectedIndex(), labels, 30, static_cast<float>(Engine::Screen::Width()));
    // Leaves before the selection is touched, so the group still has the same page selected when
    // the window opens again.
    if (chosen >= group.WindowCount()) {
        m_showFullWindow = false;
        return;
    }
    if (chosen != group.SelectedIndex()) {
        // SelectedWindow() follows the index, so the old page must be told before the index moves
        // and the new one after.
        if (IWindow* old = group.SelectedWindow()) old->OnWindowExit();
        group.SetSelectedIndex(chosen);
        if (IWindow* now = group.SelectedWindow()) now->OnWindowEnter();
    }
    IWindow* selected = group.SelectedWindow();
    // A selected group draws its own tabs and page first, and then gets its own OnWindowDraw like
    // any other window.
    if (auto* nested = dynamic_cast<WindowGroup*>(selected)) DrawToolbar(*nested, false);
    if (selected) selected->OnWindowDraw();
}

void Debugger::SetMaskActive(bool active) {
    Engine::GameObject* mask = m_maskCanvas.Get();
    // Runs on each new pass, so SetActive is called only on a real change. The mask is optional.
    if (mask && mask->ActiveSelf() != active) mask->SetActive(active);
}

void Debugger::Fps::Update(float dt) {
    ++m_frames;
    m_accumulator += dt;
    m_timeLeft -= dt;
    if (m_timeLeft <= 0) {
        // Frames of 0.2 s bring m_timeLeft from 0.5 to -0.1 on the third, giving 3 / 0.6 = 5. The
        // test avoids dividing by zero when no time has passed.
        m_currentFps = m_accumulator > 0 ? static_cast<float>(m_frames) / m_accumulator : 0;
        m_frames = 0;
        m_accumulator = 0;
        // Adding, not resetting, carries the overrun along: in that example the next interval is
        // 0.4 s, so refreshes do not drift.
        m_timeLeft += m_refreshInterval;
    }
}

}  // namespace Pellimorne::Debugger
