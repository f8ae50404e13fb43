/*
 * Reads a web page as text and paints it as a panel over the game, with one button to close it and
 * one that hands the address to the system browser. Load, Navigate and GoBack set the place in the
 * history and start a read, which ends at once from the shared cache or later in Update, through
 * Finish. Update also steps the fade and acts on released buttons, which the pointer capture has
 * only noted. The render system calls back for the drawing, and DrawKey tells it whether the last
 * picture still stands. Release undoes what Awake and EnsureOverlay registered.
 */
#include "engine/native/WebView.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/android/NativeState.h"
#include "engine/input/Input.h"
#include "engine/native/SystemBrowser.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"

namespace Engine {

namespace {

// The limit is inclusive: a body of exactly 524288 bytes is still kept.
constexpr size_t kMaxPageBytes = 512 * 1024;
constexpr int kReadTimeoutSeconds = 15;

// The page's look: the game's violet on a plain white page.
constexpr Color kPage = Color::White();
constexpr Color kBar = Color(0.969f, 0.961f, 1.0f);
constexpr Color kRule = Color(0.894f, 0.871f, 0.980f);
constexpr Color kTitle = Color(0.18f, 0.137f, 0.314f);
constexpr Color kBody = Color(0.29f, 0.259f, 0.4f);
constexpr Color kMuted = Color(0.549f, 0.518f, 0.659f);
constexpr Color kAccent = Color(0.482f, 0.361f, 1.0f);
constexpr Color kAccentSoft = Color(0.937f, 0.918f, 1.0f);

// Sizes in the panel are written for a screen 1080 pixels wide: 540 pixels give 0.5, and below 270
// the scale stays at 0.25.
float Scale() {
    return std::max(0.25f, static_cast<float>(Screen::Width()) / 1080.0f);
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The right and bottom edges lie outside, so a box with no width or height contains no point.
bool Inside(const Draw::Box& box, float x, float y) {
    return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

// A one-line text cut with an ellipsis to fit the width.
std::string FitLine(std::string text, TextRequest req, int width) {
    req.text = text;
    if (TextRenderer::Measure(req).x <= width) return text;
    while (!text.empty()) {
        // Steps back over UTF-8 continuation bytes so that a character goes whole. For a Chinese
        // character of three bytes the cut moves from size - 1 to size - 3; a cut inside it would
        // leave broken text before the ellipsis.
        size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
        req.text = text + "…";
        if (TextRenderer::Measure(req).x <= width) return req.text;
    }
    // Reached when even the ellipsis alone is too wide, so the result can exceed the width.
    return "…";
}

// Draws a text picture with its top-left corner at (x, y); answers its height.
int DrawText(Draw::Target& target, const TextRequest& req, float x, float y, float alpha) {
    const TextImage* img = TextRenderer::Get(req);
    // With no picture the height is 0, so a caller stacking texts moves on by its gap alone.
    if (img == nullptr || img->picture.image == nullptr) return 0;
    const float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
    // The text colour is already in the request; the white tint carries only the fade.
    Draw::DrawPicture(target, img->picture, 0, 0, w, h, Draw::Quad::FromRect(x, y, w, h),
                      Color(1, 1, 1, alpha));
    return img->height;
}

TextRequest Label(std::string text, float size, Color color, bool bold = false, int wrap = 0) {
    TextRequest req;
    req.text = std::move(text);
    // Rounded to whole pixels and never under 8: a 26 pixel label at scale 0.25 comes to 7 and is
    // raised to 8.
    req.size = std::max(8, static_cast<int>(std::lround(size)));
    req.color = color;
    req.bold = bold;
    req.wrapWidth = wrap;
    req.richText = false;
    return req;
}

}  // namespace

WebView::~WebView() {
    Release();
}

void WebView::Awake() {
    // The captures hold a Ref instead of the bare pointer: once the view is gone Get gives null,
    // and they leave the press or key to the game.
    Ref<WebView> self(this);
    m_pointerCapture = Input::AddPointerCapture([self](Vector2 screen) {
        WebView* view = self.Get();
        return view != nullptr && view->Captures(screen);
    });
    m_keyCapture = Input::AddKeyCapture([self](KeyCode key) {
        WebView* view = self.Get();
        return view != nullptr && key == KeyCode::Escape && view->PressBack();
    });
    EnsureOverlay();
}

void WebView::OnDestroy() {
    Release();
}

// Runs from both OnDestroy and the destructor. An id of 0 means nothing is registered, so zeroing
// the ids makes the second run do nothing. A fade cut short here drops its callback without
// calling it.
void WebView::Release() {
    if (m_pointerCapture != 0) Input::RemovePointerCapture(m_pointerCapture);
    if (m_keyCapture != 0) Input::RemoveKeyCapture(m_keyCapture);
    if (m_overlay != 0) RenderSystem::RemoveOverlay(m_overlay);
    m_pointerCapture = m_keyCapture = m_overlay = 0;
    if (m_request) m_request->Abort();
    m_request.reset();
    m_fadeDone = nullptr;
}

// Called from Awake and again in each Update, so a view made before the renderer runs gets its
// overlay later. The id check keeps it to one.
void WebView::EnsureOverlay() {
    if (m_overlay != 0 || !RenderSystem::IsRunning()) return;
    // Both callbacks hold the bare this, so the overlay has to be removed before the view's memory
    // goes.
    m_overlay = RenderSystem::AddBoundedOverlay([this](Draw::Target& t) { return DrawPanel(t); },
                                                [this] { return DrawsAsLastTime(); });
}

void WebView::SetFrame(int x, int y, int width, int height) {
    m_frame = {x, y, std::max(0, width), std::max(0, height)};
}

// The result refers into m_history and holds only until the history changes. Before the first Load
// it is an empty string that outlives the call.
const std::string& WebView::Url() const {
    static const std::string kNone;
    return m_history.empty() ? kNone : m_history[m_historyIndex];
}

void WebView::Load(const std::string& url) {
    m_history.assign(1, url);
    m_historyIndex = 0;
    StartRead();
}

void WebView::Navigate(const std::string& url) {
    // Without this branch the resize below would put an empty address at the start of the history.
    if (m_history.empty()) return Load(url);
    // Cuts off the pages ahead of the current one: with a, b, c and the index at 1, navigating to
    // d leaves a, b, d and the index at 2.
    m_history.resize(m_historyIndex + 1);
    m_history.push_back(url);
    m_historyIndex = m_history.size() - 1;
    StartRead();
}

void WebView::GoBack() {
    if (!CanGoBack()) return;
    // The page just left stays in m_history, ahead of the index, until Navigate cuts it off.
    --m_historyIndex;
    StartRead();
}

// Drops the read in progress before anything else, so a late answer for the old address cannot
// fill the new page.
void WebView::StartRead() {
    if (m_request) m_request->Abort();
    m_request.reset();
    m_testReadPending = false;
    // Going from one cached page to another leaves the state at Loaded; the new serial is what
    // makes DrawKey change.
    ++m_readSerial;
    m_page = {};
    const std::string& url = Url();
    auto& cache = Native().webCache;
    if (auto it = cache.find(url); it != cache.end()) {
        m_page = it->second;
        m_state = PageState::Loaded;
        return;
    }
    m_state = PageState::Loading;
    if (Native().webLoader) {
        // The loader is not called here but in the next Update, so the caller sees Loading first,
        // as with a read over HTTP.
        m_testReadPending = true;
        return;
    }
    if (!IsWebAddress(url)) {
        Debug::LogWarning("the web view reads only http and https pages: " + url);
        m_state = PageState::Failed;
        return;
    }
    m_request = WebRequest::Get(url);
    m_request->SetFromServer(true);
    m_request->SetTimeout(kReadTimeoutSeconds);
    // Kept here as it comes, so that a page past the limit is given up before it is all read.
    m_body = std::make_shared<std::string>();
    // The callback shares the buffer and does not touch the view. The size is checked before the
    // append: with 524000 bytes held, a chunk of 288 still fits and one of 289 ends the read.
    m_request->OnChunk([body = m_body](std::string_view chunk) {
        if (body->size() + chunk.size() > kMaxPageBytes) return false;
        body->append(chunk);
        return true;
    });
    m_request->Send();
}

// No value means a failed read, while an empty string is a page with nothing in it. On failure
// m_page stays as StartRead cleared it, and nothing is cached, so the next visit reads again.
void WebView::Finish(const std::optional<std::string>& body) {
    if (!body) {
        m_state = PageState::Failed;
        return;
    }
    m_page = WebPage::Summarize(*body);
    m_state = PageState::Loaded;
    // Url() is still the address that was read, because each change of address goes through
    // StartRead, which drops the older read.
    Native().webCache[Url()] = m_page;
}

void WebView::Update() {
    EnsureOverlay();
    if (m_testReadPending) {
        m_testReadPending = false;
        if (auto& loader = Native().webLoader) Finish(loader(Url()));
    }
    if (m_request && m_request->IsDone()) {
        // Moving the request out empties the member, so the next frame does not handle the same
        // answer twice.
        std::shared_ptr<WebRequest> request = std::move(m_request);
        // A finished transfer is not enough: a 404 counts as failed even when it brought a body.
        const bool ok = request->GetResult() == WebRequest::Result::Success &&
                        request->ResponseCode() >= 200 && request->ResponseCode() < 300;
        if (!ok)
            Debug::LogWarning("the page could not be read (" + request->Error() + "): " + Url());
        std::shared_ptr<std::string> body = std::move(m_body);
        Finish(ok && body ? std::optional<std::string>(*body) : std::nullopt);
    }
    if (m_fadeSpeed > 0) {
        // The speed is alpha per second: a fade of 0.4 seconds has 2.5, so a frame of 0.2 seconds
        // moves it by 0.5. Unscaled time keeps it running while the game is paused.
        const float step = Time::UnscaledDeltaTime() * m_fadeSpeed;
        m_alpha = m_shownTarget ? std::min(1.0f, m_alpha + step) : std::max(0.0f, m_alpha - step);
        // The exact comparison works because min and max above end on exactly 1 or 0.
        if (m_alpha == (m_shownTarget ? 1.0f : 0.0f)) {
            m_fadeSpeed = 0;
            // The fade is ended and the callback taken out before it runs, so it may start a new
            // fade itself.
            if (auto done = std::move(m_fadeDone)) done();
        }
    }
    // A press on a panel button acts when it is released over the same button.
    if (m_pressed != Pressed::None && !Input::GetMouseButton(0)) {
        const Pressed pressed = m_pressed;
        // Cleared wherever the release happens, so one press acts at most once.
        m_pressed = Pressed::None;
        const Vector2 p = Input::MousePosition();
        // The pointer counts from the bottom and the boxes from the top: 1820 on a screen 1920
        // high becomes 100.
        const float y = static_cast<float>(Screen::Height()) - p.y;
        if (Input::GetMouseButtonUp(0) && IsShown()) {
            if (pressed == Pressed::Close && Inside(CloseButtonBox(), p.x, y)) RequestClose();
            if (pressed == Pressed::Browser && Inside(BrowserButtonBox(), p.x, y))
                OpenInSystemBrowser();
        }
    }
}

// A fade goes on from the present alpha at the speed of a full one: from 0.25 with a duration of
// 0.4 it arrives after 0.3 seconds. The callback of a fade it replaces is dropped.
void WebView::Show(bool fade, float duration, std::function<void()> done) {
    m_shownTarget = true;
    m_fadeDone = nullptr;
    if (!fade || duration <= 0 || m_alpha >= 1) {
        m_alpha = 1;
        m_fadeSpeed = 0;
        if (done) done();
        return;
    }
    m_fadeSpeed = 1.0f / duration;
    m_fadeDone = std::move(done);
}

void WebView::Hide(bool fade, float duration, std::function<void()> done) {
    m_shownTarget = false;
    // A button held down while the view hides must not act afterwards.
    m_pressed = Pressed::None;
    m_fadeDone = nullptr;
    if (!fade || duration <= 0 || m_alpha <= 0) {
        m_alpha = 0;
        m_fadeSpeed = 0;
        if (done) done();
        return;
    }
    m_fadeSpeed = 1.0f / duration;
    m_fadeDone = std::move(done);
}

void WebView::CleanCache() {
    // Views keep their own copy in m_page, so pages on show do not change.
    Native().webCache.clear();
}

void WebView::ReceiveMessage(const std::string& raw) {
    if (m_onMessage) m_onMessage(*this, WebPage::ParseMessage(raw));
}

bool WebView::PressBack() {
    if (m_closing || IsDestroyPending() || !IsShown() || !m_backButton || !BackKeyEnabled())
        return false;
    if (CanGoBack())
        GoBack();
    else
        RequestClose();
    // The key counts as taken even when the close request is refused, so the game does not act on
    // it as well.
    return true;
}

void WebView::RequestClose() {
    if (m_closing || IsDestroyPending()) return;
    const bool close = m_shouldClose ? m_shouldClose(*this) : true;
    // The handler is the app's code and may have destroyed the view itself, so the pending state
    // is asked again.
    if (!close || IsDestroyPending()) return;
    m_closing = true;
    // The view lives on for a while after Destroy; hiding it first stops it from being drawn and
    // from taking presses until then.
    Hide(false, 0);
    Engine::Destroy(this);
}

bool WebView::OpenInSystemBrowser() const {
    return !Url().empty() && SystemBrowser::OpenURL(Url());
}

void WebView::SetBackKeyEnabled(bool on) {
    Native().webBackKey = on;
}

bool WebView::BackKeyEnabled() {
    return Native().webBackKey;
}

size_t WebView::CachedPageCount() {
    return Native().webCache.size();
}

void WebView::SetPageLoaderForTest(PageLoader loader) {
    Native().webLoader = std::move(loader);
}

// Panel ------------------------------------------------------------------------------------------

Draw::Box WebView::CloseButtonBox() const {
    const float s = Scale();
    const int size = static_cast<int>(88 * s), margin = static_cast<int>(32 * s);
    const int x1 = m_frame.x + m_frame.width - margin;
    // 31 above and below the 88 of the button fill the bar's 150. For a frame 1080 wide at y 225
    // and scale 1 the box is 960 to 1048 across and 256 to 344 down.
    const int y0 = m_frame.y + static_cast<int>(31 * s);
    return {x1 - size, y0, x1, y0 + size};
}

Draw::Box WebView::BrowserButtonBox() const {
    const float s = Scale();
    const int w = std::min(static_cast<int>(440 * s), m_frame.width);
    const int h = static_cast<int>(96 * s);
    const int x0 = m_frame.x + (m_frame.width - w) / 2;
    const int y1 = m_frame.y + m_frame.height - static_cast<int>(60 * s);
    return {x0, y1 - h, x0 + w, y1};
}

// Answers true for a press anywhere in the frame, which keeps it from the game, and notes the
// button under it for Update to act on. A view fading out takes no presses, since IsShown is
// already false.
bool WebView::Captures(Vector2 screen) {
    if (!IsShown() || m_alpha <= 0 || m_closing) return false;
    const float y = static_cast<float>(Screen::Height()) - screen.y;
    const Draw::Box frame{m_frame.x, m_frame.y, m_frame.x + m_frame.width,
                          m_frame.y + m_frame.height};
    if (!Inside(frame, screen.x, y)) return false;
    // While a page loads the browser button is not drawn, so a press there counts as one on the
    // page.
    m_pressed = Inside(CloseButtonBox(), screen.x, y) ? Pressed::Close
                : Inside(BrowserButtonBox(), screen.x, y) && m_state != PageState::Loading
                    ? Pressed::Browser
                    : Pressed::None;
    return true;
}

uint64_t WebView::DrawKey() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // Alpha counts in thousandths; a smaller change does not cause a redraw.
    mix(static_cast<uint64_t>(m_alpha * 1000));
    // x fills the upper half and y the lower. The cast to 32 bits stops the sign of a negative y
    // from spreading over x.
    mix(static_cast<uint64_t>(m_frame.x) << 32 | static_cast<uint32_t>(m_frame.y));
    mix(static_cast<uint64_t>(m_frame.width) << 32 | static_cast<uint32_t>(m_frame.height));
    mix(static_cast<uint64_t>(m_state));
    mix(m_readSerial);
    mix(static_cast<uint64_t>(Screen::Width()));
    // A new value ten times a second, in step with the spinner's phase in DrawPanel.
    if (m_state == PageState::Loading)
        mix(static_cast<uint64_t>(Time::UnscaledTime() * 10));  // the spinner turns
    return h;
}

bool WebView::DrawsAsLastTime() const {
    return m_drawn && DrawKey() == m_drawnKey;
}

Draw::Box WebView::DrawPanel(Draw::Target& target) {
    m_drawn = true;
    // Noted before the early returns, so a hidden view also counts as up to date.
    m_drawnKey = DrawKey();
    if (m_alpha <= 0 || m_frame.width <= 0 || m_frame.height <= 0) return {};
    // Only the clip is cut to the target; the layout below uses the whole frame, so a view partly
    // off the screen keeps its proportions.
    const Draw::Box frame =
        Draw::Box{m_frame.x, m_frame.y, m_frame.x + m_frame.width, m_frame.y + m_frame.height}
            .Intersect({0, 0, target.Width(), target.Height()});
    if (frame.Empty()) return {};
    const float a = m_alpha, s = Scale();
    const float x = static_cast<float>(m_frame.x), y = static_cast<float>(m_frame.y);
    const float w = static_cast<float>(m_frame.width), h = static_cast<float>(m_frame.height);
    target.SetClip(&frame);

    // The page and its bar: title, address, close button. A page that does not span the screen
    // is a card with rounded corners.
    const float bar = 150 * s;
    // Only the sides count: a full-width frame that starts lower down still has square corners.
    const bool card = m_frame.x > 0 || m_frame.width < target.Width();
    const float radius = card ? std::min(28 * s, std::min(w, h) / 4) : 0;
    if (card) {
        Draw::FillRoundedRect(target, x, y, w, h, radius, Faded(kPage, a));
        Draw::FillRoundedRect(target, x, y, w, bar, radius, Faded(kBar, a));
        // Squares off the bar's lower corners, which the rounded shape above would leave round in
        // the middle of the page.
        Draw::FillQuad(target, Draw::Quad::FromRect(x, y + radius, w, bar - radius),
                       Faded(kBar, a));
    } else {
        Draw::FillQuad(target, Draw::Quad::FromRect(x, y, w, h), Faded(kPage, a));
        Draw::FillQuad(target, Draw::Quad::FromRect(x, y, w, bar), Faded(kBar, a));
    }
    Draw::FillQuad(target, Draw::Quad::FromRect(x, y + bar - 2 * s, w, 2 * s), Faded(kRule, a));
    const Draw::Box close = CloseButtonBox();
    // 72 is the text's left margin of 40 and a gap of 32 before the close button.
    const int textWidth = std::max(1, close.x0 - m_frame.x - static_cast<int>(72 * s));
    std::string title = m_page.title;
    if (title.empty() && m_state == PageState::Failed) title = "加载失败";
    DrawText(
        target,
        Label(FitLine(title, Label("", 42 * s, kTitle, true), textWidth), 42 * s, kTitle, true),
        x + 40 * s, y + 26 * s, a);
    DrawText(target, Label(FitLine(Url(), Label("", 26 * s, kMuted), textWidth), 26 * s, kMuted),
             x + 40 * s, y + 92 * s, a);
    const float cs = static_cast<float>(close.x1 - close.x0);
    Draw::FillRoundedRect(target, static_cast<float>(close.x0), static_cast<float>(close.y0), cs,
                          cs, cs / 2, Faded(kAccentSoft, a));
    {
        TextRequest mark = Label("✕", 44 * s, kAccent, true);
        const Vector2 m = TextRenderer::Measure(mark);
        DrawText(target, mark, close.x0 + (cs - m.x) / 2, close.y0 + (cs - m.y) / 2, a);
    }

    // The page's text, or what is happening to it.
    const Draw::Box button = BrowserButtonBox();
    const float top = y + bar + 44 * s, bottom = static_cast<float>(button.y0) - 40 * s;
    const int wrap = std::max(1, m_frame.width - static_cast<int>(100 * s));
    if (m_state == PageState::Loading || m_state == PageState::None) {
        const float cx = x + w / 2, cy = y + bar + (h - bar) * 0.4f;
        const int phase = static_cast<int>(Time::UnscaledTime() * 10) % 8;
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785398f;
            const float r = 9 * s, d = 44 * s;
            // The remainder runs from 0 to 7 and gives 0.25 to 1. At phase 3, dot 3 is the
            // faintest and dot 2 the brightest; adding 8 keeps the remainder from going negative.
            const float fade = 0.25f + 0.75f * static_cast<float>((i - phase + 8) % 8) / 7.0f;
            Draw::FillRoundedRect(target, cx + std::cos(angle) * d - r,
                                  cy + std::sin(angle) * d - r, 2 * r, 2 * r, r,
                                  Faded(kAccent, a * fade));
        }
        TextRequest label = Label(m_spinnerText, 32 * s, kMuted);
        const Vector2 m = TextRenderer::Measure(label);
        DrawText(target, label, cx - m.x / 2, cy + 80 * s, a);
    } else if (m_state == PageState::Failed) {
        TextRequest head = Label("网页暂时打不开", 40 * s, kTitle, true);
        TextRequest note = Label("请检查网络后重试，或在浏览器中打开", 30 * s, kMuted, false, wrap);
        const Vector2 hm = TextRenderer::Measure(head), nm = TextRenderer::Measure(note);
        const float cy = y + bar + (h - bar) * 0.35f;
        DrawText(target, head, x + (w - hm.x) / 2, cy, a);
        DrawText(target, note, x + (w - nm.x) / 2, cy + hm.y + 24 * s, a);
    } else {
        float at = top;
        for (const std::string& paragraph : m_page.paragraphs) {
            // The title already stands in the bar.
            if (paragraph == m_page.title) continue;
            if (at >= bottom) break;
            // The text does not scroll; a paragraph too long for the space is cut off above the
            // button.
            const Draw::Box clip =
                Draw::Box{frame.x0, static_cast<int>(at), frame.x1, static_cast<int>(bottom)}
                    .Intersect(frame);
            if (clip.Empty()) break;
            target.SetClip(&clip);
            TextRequest req = Label(paragraph, 34 * s, kBody, false, wrap);
            req.lineSpacing = 1.25f;
            at += static_cast<float>(DrawText(target, req, x + 50 * s, at, a)) + 26 * s;
        }
        // The button lies below the paragraphs' clip and would not appear without this.
        target.SetClip(&frame);
    }

    // Open in the system browser.
    if (m_state != PageState::Loading && m_state != PageState::None) {
        const float bw = static_cast<float>(button.x1 - button.x0);
        const float bh = static_cast<float>(button.y1 - button.y0);
        Draw::FillRoundedRect(target, static_cast<float>(button.x0), static_cast<float>(button.y0),
                              bw, bh, bh / 2, Faded(kAccent, a));
        TextRequest label = Label("在浏览器中打开", 34 * s, Color::White(), true);
        const Vector2 m = TextRenderer::Measure(label);
        DrawText(target, label, button.x0 + (bw - m.x) / 2, button.y0 + (bh - m.y) / 2, a);
    }
    // The clip was given as a pointer to a local box, so it is taken away before that box goes.
    target.SetClip(nullptr);
    return frame;
}

}  // namespace Engine
