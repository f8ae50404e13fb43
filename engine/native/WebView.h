#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/native/WebPage.h"
#include "engine/render/Draw.h"

namespace Engine {

class WebRequest;

// The in-app web view. There is no browser engine here: the view keeps what a phone's view would
// (its address and history, frame, switches, visibility), reads the page over HTTP and draws a
// plain page with the page's title, its text and its address, and can hand the address to the
// system browser. Presses on the shown view do not reach the game, and with its back button on
// it takes the back key: back in its history, and at the start of it a request to close.
// Frames are screen pixels from the top-left corner.
class WebView : public Behaviour {
    PELLI_COMPONENT(WebView, "Engine.WebView")
public:
    struct Frame {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Frame&) const = default;
    };
    enum class PageState { None, Loading, Loaded, Failed };
    // Asked when the page wants the view closed (the back key at the start of its history, the
    // panel's close button); true closes it: the view is destroyed.
    using ShouldClose = std::function<bool(WebView& view)>;
    using MessageHandler = std::function<void(WebView& view, const WebPageMessage& message)>;

    ~WebView() override;

    void SetFrame(int x, int y, int width, int height);
    Frame GetFrame() const { return m_frame; }
    void SetContentInsetAdjustment(bool adjust) { m_insetAdjustment = adjust; }
    bool ContentInsetAdjustment() const { return m_insetAdjustment; }
    // Shows where the page itself has no background; the stand-in's page is always white.
    void SetBackgroundColor(Color color) { m_background = color; }
    Color BackgroundColor() const { return m_background; }
    void SetShouldClose(ShouldClose handler) { m_shouldClose = std::move(handler); }
    void SetMessageHandler(MessageHandler handler) { m_onMessage = std::move(handler); }

    // Starts a new history with the address and reads the page.
    void Load(const std::string& url);
    // A link followed inside the page: the address joins the history after the current one.
    void Navigate(const std::string& url);
    bool CanGoBack() const { return m_historyIndex > 0; }
    void GoBack();
    const std::string& Url() const;
    const std::vector<std::string>& History() const { return m_history; }

    void SetSpinnerText(std::string text) { m_spinnerText = std::move(text); }
    const std::string& SpinnerText() const { return m_spinnerText; }
    void SetBouncesEnabled(bool on) { m_bounces = on; }
    bool BouncesEnabled() const { return m_bounces; }
    void SetZoomEnabled(bool on) { m_zoom = on; }
    bool ZoomEnabled() const { return m_zoom; }
    void SetHorizontalScrollBarEnabled(bool on) { m_horizontalBar = on; }
    bool HorizontalScrollBarEnabled() const { return m_horizontalBar; }
    void SetVerticalScrollBarEnabled(bool on) { m_verticalBar = on; }
    bool VerticalScrollBarEnabled() const { return m_verticalBar; }
    void SetBackButtonEnabled(bool on) { m_backButton = on; }
    bool BackButtonEnabled() const { return m_backButton; }

    // Fades over `duration` seconds of real time when asked, else at once; `done` runs when the
    // view has arrived (at once when it already was there).
    void Show(bool fade, float duration, std::function<void()> done = nullptr);
    void Hide(bool fade, float duration, std::function<void()> done = nullptr);
    // Shown or on its way to it.
    bool IsShown() const { return m_shownTarget; }
    float Alpha() const { return m_alpha; }

    // Empties the pages kept by every view.
    void CleanCache();
    // Runs a script in the page; the stand-in keeps it, in order.
    void EvaluateJavaScript(const std::string& script) { m_scripts.push_back(script); }
    const std::vector<std::string>& EvaluatedScripts() const { return m_scripts; }

    // What the page sends to the app (tests and the stand-in's pages inject it here).
    void ReceiveMessage(const std::string& raw);
    // The device back key as the view takes it: back in the history, else a request to close.
    // False when the view does not take the key (hidden, back button or the app's switch off).
    bool PressBack();
    // A request from the page to close the view.
    void RequestClose();
    // Hands the current address to the system browser.
    bool OpenInSystemBrowser() const;

    PageState State() const { return m_state; }
    const WebPageSummary& Page() const { return m_page; }

    // The app's switch for the back key of every web view (on at start).
    static void SetBackKeyEnabled(bool on);
    static bool BackKeyEnabled();
    static size_t CachedPageCount();
    // Tests answer page reads themselves: the body, or nullopt for a failed read; answered in
    // the next frame. Null: pages are read over HTTP.
    using PageLoader = std::function<std::optional<std::string>(const std::string& url)>;
    static void SetPageLoaderForTest(PageLoader loader);

    // Where the panel's close and open-in-browser buttons are (screen pixels, top left).
    Draw::Box CloseButtonBox() const;
    Draw::Box BrowserButtonBox() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartRead();
    void Finish(const std::optional<std::string>& body);
    bool Captures(Vector2 screen);
    Draw::Box DrawPanel(Draw::Target& target);
    bool DrawsAsLastTime() const;
    uint64_t DrawKey() const;
    void EnsureOverlay();
    void Release();

    Frame m_frame;
    bool m_insetAdjustment = true;
    Color m_background = Color::White();
    ShouldClose m_shouldClose;
    MessageHandler m_onMessage;
    std::vector<std::string> m_history;
    size_t m_historyIndex = 0;
    std::string m_spinnerText;
    bool m_bounces = true, m_zoom = true, m_horizontalBar = true, m_verticalBar = true;
    bool m_backButton = false;
    bool m_shownTarget = false;
    float m_alpha = 0, m_fadeSpeed = 0;
    std::function<void()> m_fadeDone;
    std::vector<std::string> m_scripts;
    PageState m_state = PageState::None;
    WebPageSummary m_page;
    std::shared_ptr<WebRequest> m_request;
    std::shared_ptr<std::string> m_body;
    bool m_testReadPending = false;
    uint64_t m_readSerial = 0;
    bool m_closing = false;
    int m_overlay = 0, m_pointerCapture = 0, m_keyCapture = 0;
    enum class Pressed { None, Close, Browser } m_pressed = Pressed::None;
    uint64_t m_drawnKey = 0;
    bool m_drawn = false;
};

}  // namespace Engine
