/*
 * Turns a page path or a full address into a web view laid over the screen. An opener picks a path
 * and a rectangle, PageUrl puts the web origin in front and fills the query, and OpenUrlInternal
 * checks the result against that origin before it replaces the current view. The origin is
 * process-wide state, resolved on first use unless SetWebOrigin came earlier; the view is a
 * component on the manager's own game object. The hide, show and script calls act on the current
 * view and do nothing without one. RegisterShellHooks lets shell windows reach the manager through
 * function slots.
 */
#include "app/cash/H5Mgr.h"

#include <cctype>
#include <cstdlib>

#include "app/net/HTTPNetMgr.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/SystemWindowHooks.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/native/SystemBrowser.h"
#include "engine/native/WebView.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/data/AppConfig.h"
#include "framework/data/ClientSecrets.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::App {

namespace {

// Stands in when the settings asset cannot be loaded or holds no string under webOrigin. It then
// passes the same acceptance check as a configured value.
constexpr const char* kDefaultOrigin = "https://www.blokora.example";
// Seconds. It takes effect where Show or Hide gets true as its first argument; with false the
// change is immediate.
constexpr float kFade = 0.4f;

// The cast to unsigned char is required: std::tolower is undefined for the negative values a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Scheme and authority of an address ("https", "host:port"); false when it has none or the
// authority carries anything but a host name or address and a port.
bool SplitOrigin(const std::string& url, std::string& scheme, std::string& authority,
                 std::string& rest) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    scheme = Lower(url.substr(0, sep));
    const size_t start = sep + 3;
    size_t end = start;
    while (end < url.size() && url[end] != '/' && url[end] != '?' && url[end] != '#') ++end;
    authority = Lower(url.substr(start, end - start));
    rest = url.substr(end);
    if (authority.empty()) return false;
    const size_t colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    // This also refuses a user part, since '@' is not in the permitted set, and a bracketed IPv6
    // address.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        // A colon must be followed by one to five digits, so "host:" and "host:99999x" both fail.
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Works without a port too: find then yields npos and substr takes the whole text.
std::string HostOf(const std::string& authority) {
    return authority.substr(0, authority.find(':'));
}

// The environment comes first, then the settings. A refused environment value is logged and the
// settings are tried next, but a refused settings value ends in an empty string and is not
// replaced by the default.
std::string ConfiguredOrigin() {
    if (const char* env = std::getenv("BLOKORA_WEB_ORIGIN"); env != nullptr && *env != '\0') {
        if (H5Mgr::IsAcceptableOrigin(env)) return env;
        Engine::Debug::LogError(std::string("BLOKORA_WEB_ORIGIN is not an accepted web origin "
                                            "(https, or http on 127.0.0.1): ") +
                                env);
    }
    std::string origin = kDefaultOrigin;
    if (auto asset = Engine::Resources::Load<Engine::SettingsAsset>("Config/ShellLinks")) {
        auto it = asset->Fields().find("webOrigin");
        if (it != asset->Fields().end() && it->is_string()) origin = it->get<std::string>();
    }
    if (H5Mgr::IsAcceptableOrigin(origin)) return origin;
    Engine::Debug::LogError("the web origin of the settings is not accepted (https only): " +
                            origin);
    return {};
}

// The flag tells "not resolved yet" from "resolved to nothing". Without it an unacceptable
// configuration would be read and logged again on every call.
struct OriginState {
    bool set = false;
    std::string origin;
};
OriginState& Origin() {
    static OriginState state;
    return state;
}

std::string Trimmed(std::string origin) {
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    return origin;
}

// Runs for each address built without a query source, so a changed open id reaches the next page
// opened. A missing app key becomes an empty query value.
H5Mgr::QueryValues DefaultQueryValues() {
    H5Mgr::QueryValues values;
    values.openUid = AppComponent::HTTPNetMgr::Instance()->GetOpenUid();
    values.appKey = Framework::ClientSecrets::Get("appKey").value_or("");
    values.versionCode = Framework::AppConfig::Instance().VersionCode();
    return values;
}

}  // namespace

// Each path has to start with '/', because it is appended straight to the origin: without the
// slash its first letters would become part of the host name.
H5Mgr::H5Mgr()
    : YinsiUrl("/blkr/yinsi.html"),
      YonghuUrl("/blkr/yonghu.html"),
      JiesuanUrl("/blkr/jiesuan.html"),
      YunzhanghuUrl("/blkr/yunzhanghu.html"),
      KefuUrl("/blkr/kefu.html"),
      Zhuxiao("/blkr/zhuxiao.html"),
      RankTimeUrl("/blkr/ranktime.html?open_uid={0}&app_key={1}&env=prod&ver={2}&language=cn"),
      RankUrl("/blkr/rank.html?open_uid={0}&app_key={1}&env=prod&ver={2}&language=cn"),
      Tixian("/blkr/record.html?open_uid={0}&app_key={1}"),
      ChouJiang("/blkr/choujiang.html?open_uid={0}&app_key={1}") {}

void H5Mgr::OnSingletonInit() {}

// Origin and addresses ---------------------------------------------------------------------------

bool H5Mgr::IsAcceptableOrigin(const std::string& origin) {
    std::string scheme, authority, rest;
    if (!SplitOrigin(origin, scheme, authority, rest)) return false;
    // A single trailing slash is tolerated; a longer path, a query or a fragment is not, as page
    // paths are appended to this text.
    if (!rest.empty() && rest != "/") return false;
    if (scheme == "https") return true;
    // Plain http only to this machine: the devserver.
    return scheme == "http" && HostOf(authority) == "127.0.0.1";
}

std::string H5Mgr::WebOrigin() {
    OriginState& s = Origin();
    // Environment and settings are consulted once, at the first call. An empty result is kept as
    // well, and IsPageAddress then refuses every address.
    if (!s.set) {
        s.origin = Trimmed(ConfiguredOrigin());
        s.set = true;
    }
    return s.origin;
}

bool H5Mgr::SetWebOrigin(const std::string& origin) {
    if (!IsAcceptableOrigin(origin)) {
        Engine::Debug::LogError("not an accepted web origin (https, or http on 127.0.0.1): " +
                                origin);
        return false;
    }
    Origin().origin = Trimmed(origin);
    // Setting the flag keeps a later WebOrigin call from overwriting this value with the
    // configured one. A page already on screen is left as it is.
    Origin().set = true;
    return true;
}

bool H5Mgr::IsPageAddress(const std::string& url) {
    const std::string origin = WebOrigin();
    // SplitOrigin does not examine what follows the authority, so the characters of the path are
    // left to IsOpenable.
    if (origin.empty() || !Engine::SystemBrowser::IsOpenable(url)) return false;
    std::string scheme, authority, rest, originScheme, originAuthority, originRest;
    if (!SplitOrigin(url, scheme, authority, rest)) return false;
    if (!SplitOrigin(origin, originScheme, originAuthority, originRest)) return false;
    // A plain text comparison after lower-casing: an explicit ":443" does not match an origin
    // written without a port. An address whose query follows the host directly is refused too.
    return scheme == originScheme && authority == originAuthority &&
           (rest.empty() || rest.front() == '/');
}

// One pass over the pattern, so inserted text is not scanned for placeholders again.
// "?u={0}&v={2}" with open id "a&b" and version 7 gives "?u=a%26b&v=7".
std::string H5Mgr::FillQuery(std::string pattern, const QueryValues& values) {
    const std::string filled[] = {Engine::WebPage::PercentEncode(values.openUid),
                                  Engine::WebPage::PercentEncode(values.appKey),
                                  std::to_string(values.versionCode)};
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '2') {
            out += filled[pattern[i + 1] - '0'];
            // Steps onto the closing brace; the loop's own increment then passes it.
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string H5Mgr::PageUrl(const std::string& path) const {
    const QueryValues values = m_querySource ? m_querySource() : DefaultQueryValues();
    // Only the path goes through FillQuery. With an empty origin the result begins with '/' and
    // OpenUrlInternal refuses it.
    return WebOrigin() + FillQuery(path, values);
}

// Openers ----------------------------------------------------------------------------------------

void H5Mgr::OpenTitled(const char* window, const std::string& title) {
    Framework::UI::UIManager::OpenUIWindow(window, nullptr, {std::any(title)});
}

// A null title means the page is shown without asking for a title window. The top 225 pixels stay
// uncovered in both cases, so a 1080 x 1920 screen gives a view 1695 high.
void H5Mgr::OpenAgreement(const std::string& path, const char* title) {
    if (title != nullptr) OpenTitled("XieyiWindow", title);
    const int32_t w = Engine::Screen::Width(), h = Engine::Screen::Height();
    OpenUrlInternal(PageUrl(path), 0, 225, w, h - 225);
}

void H5Mgr::OpenYinsi() {
    OpenAgreement(YinsiUrl, "隐私政策");
}
void H5Mgr::OpenYonghu() {
    OpenAgreement(YonghuUrl, "用户协议");
}
void H5Mgr::OpenJiesuan() {
    OpenAgreement(JiesuanUrl, "结算协议");
}
void H5Mgr::OpenYunzhanghu() {
    OpenAgreement(YunzhanghuUrl, "经济合作伙伴协议");
}
void H5Mgr::OpenKefu() {
    OpenAgreement(KefuUrl, nullptr);
}
void H5Mgr::OpenZhuxiao() {
    OpenAgreement(Zhuxiao, nullptr);
}

void H5Mgr::OpenRankTime() {
    OpenTitled("WebBroserWindow", "");
    const int32_t screenW = Engine::Screen::Width(), screenH = Engine::Screen::Height();
    const int32_t w = screenW - 180;
    // In single precision, as the page's layout was measured.
    const int32_t h = static_cast<int32_t>(static_cast<float>(w) / 966.0f * 1541.0f);
    // Centred, then moved down by 175. On 1080 x 1920, w is 900 and h is 1435, so y = 485 / 2 +
    // 175 = 417 in integer division.
    OpenUrlInternal(PageUrl(RankTimeUrl), 90, (screenH - h) / 2 + 175, w, h);
}

void H5Mgr::OpenTixian(int32_t offset) {
    const int32_t w = Engine::Screen::Width();
    OpenUrlInternal(PageUrl(Tixian), static_cast<int32_t>((w - 850) * 0.5), offset + 270, 850,
                    1080);
}

void H5Mgr::OnRankWindowOpened(Framework::UI::UIWindowBase*, const std::vector<std::any>&) {
    const int32_t w = Engine::Screen::Width(), h = Engine::Screen::Height();
    OpenUrlInternal(PageUrl(RankUrl), 67, 330, w - 134, h - 530);
    // The handler belongs to one view, so it is attached after the open, which creates a new one.
    if (Engine::WebView* view = GetWebView())
        view->SetMessageHandler(
            [this](Engine::WebView& v, const Engine::WebPageMessage& m) { RankScheme(v, m); });
}

// The view
// -----------------------------------------------------------------------------------------

Engine::WebView* H5Mgr::GetWebView() const {
    // A destroyed view can linger until a later frame; treating it as absent keeps callers from
    // acting on a page that is going away.
    Engine::WebView* view = _webView.Get();
    return view != nullptr && !view->IsDestroyPending() ? view : nullptr;
}

void H5Mgr::OpenUrlInternal(const std::string& fullUrlAddress, int32_t viewX, int32_t viewY,
                            int32_t viewWidth, int32_t viewHeight) {
    // Checked before anything is torn down, which is why a refused address leaves the shown page
    // untouched.
    if (!IsPageAddress(fullUrlAddress)) {
        Engine::Debug::LogError("not shown: the page is not under the web origin \"" + WebOrigin() +
                                "\": " + fullUrlAddress);
        return;
    }
    DestroyUrlInternal();
    auto* view = GetGameObject()->AddComponent<Engine::WebView>();
    _webView = view;
    view->SetContentInsetAdjustment(false);
    view->SetBackgroundColor(Engine::Color::Clear());
    // The callback goes through a Ref and not a raw pointer, so it does nothing if the manager is
    // gone when the view closes.
    Engine::Ref<H5Mgr> self(this);
    view->SetShouldClose([self](Engine::WebView&) {
        if (H5Mgr* mgr = self.Get()) mgr->DestroyUrlInternal();
        return true;
    });
    view->SetFrame(viewX, viewY, viewWidth, viewHeight);
    view->Load(fullUrlAddress);
    view->SetSpinnerText("加载中...");
    view->SetBouncesEnabled(false);
    view->SetZoomEnabled(false);
    view->SetHorizontalScrollBarEnabled(false);
    view->SetVerticalScrollBarEnabled(false);
    view->Show(false, kFade);
    view->SetBackButtonEnabled(true);
}

// Hides without destroying: the view keeps its page until the next open or DestroyUrlInternal.
void H5Mgr::CloseUrlInternal() {
    if (Engine::WebView* view = GetWebView()) view->Hide(false, kFade);
}

void H5Mgr::TempHide() {
    if (Engine::WebView* view = GetWebView()) view->Hide(true, kFade);
}

void H5Mgr::TempShow() {
    if (Engine::WebView* view = GetWebView()) view->Show(true, kFade);
}

void H5Mgr::DestroyUrlInternal() {
    if (Engine::WebView* view = GetWebView()) {
        // The cache is cleared through the view, so this comes before the destroy; the same page
        // opened later is then read afresh.
        view->CleanCache();
        Engine::Destroy(view);
    }
    // Cleared outside the check, so a reference to a view already being destroyed is dropped too.
    _webView = nullptr;
}

void H5Mgr::ChouJiangRunScripts(const std::string& funcName) {
    // The text is run as it stands, so it must be a complete script such as "cb(1);" and not a
    // bare function name.
    if (Engine::WebView* view = GetWebView()) view->EvaluateJavaScript(funcName);
}

void H5Mgr::OpenUrlExternal(const std::string& fullUrlAddress) {
    Engine::SystemBrowser::OpenURL(fullUrlAddress);
}

// Page messages
// ------------------------------------------------------------------------------------

void H5Mgr::RankScheme(Engine::WebView&, const Engine::WebPageMessage& message) {
    auto callLater = [](const char* method) {
        auto* timer = Framework::FrameworkBoot::Timer();
        if (timer == nullptr) return;
        // Copied into a string that the callback captures by value, because the callback runs
        // after this function has returned.
        const std::string name = method;
        timer->Post2Scale(Framework::Timer::TimerCallback([name](int32_t) {
                              // The window is looked up when the timer fires, since it may have
                              // closed in the meantime.
                              if (auto* w = Framework::UI::UIManager::GetUI("RankWindow"))
                                  w->GetGameObject()->SendMessage(name);
                          }),
                          0.1f);
    };
    // Substring tests on the raw message, independent of each other: a message containing both
    // words schedules both calls.
    if (message.raw.find("share") != std::string::npos) callLater("OnClickShare");
    if (message.raw.find("nameok") != std::string::npos) callLater("OnChangeName");
}

void H5Mgr::Choujjiang(Engine::WebView&, const Engine::WebPageMessage& message) {
    // The lottery's ad and award steps belong to the play manager, which registers no lottery
    // here: only the sounds are the page's own.
    if (message.path == "choujiang_sound1") {
        _choujiangSoundId = AudioMgr::PlaySound(
            std::string("Assets/Res/AssetBundle/FolderBundle/Sound/choujiang_1.ogg"), false, -1);
    } else if (message.path == "choujiang_sound2") {
        AudioMgr::PlaySound(
            std::string("Assets/Res/AssetBundle/FolderBundle/Sound/choujiang_2.ogg"), false, -1);
    }
}

// Wiring
// -------------------------------------------------------------------------------------------

void H5Mgr::RegisterShellHooks() {
    // The slots look their singletons up when called, so registration itself needs neither of them
    // and keeps no pointer.
    SystemWindowHooks::CloseUrlInternal = [] { H5Mgr::Instance()->CloseUrlInternal(); };
    SystemWindowHooks::TempHide = [] { H5Mgr::Instance()->TempHide(); };
    SystemWindowHooks::OpenYinsi = [] { H5Mgr::Instance()->OpenYinsi(); };
    SystemWindowHooks::OpenYonghu = [] { H5Mgr::Instance()->OpenYonghu(); };
    // A name changed on the rank page: the rank record is read again.
    SystemWindowHooks::SendGameRankUserRequest = [] {
        AppComponent::HTTPNetMgr::Instance()->SendGameRankUserRequest(nullptr, nullptr);
    };
}

}  // namespace Pellimorne::App
