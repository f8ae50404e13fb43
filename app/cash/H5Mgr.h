#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/core/TMonoSingleton.h"

namespace Engine {
class WebView;
struct WebPageMessage;
}  // namespace Engine

namespace Pellimorne::Framework::UI {
class UIWindowBase;
}

namespace Pellimorne::App {

// The game's web pages inside the app: the agreements, the play-time leaderboard and the pages
// nothing opens today, in one web view at a time laid over the screen (mostly inside a title
// window of the shell), and links handed to the system browser. Every page lies under the web
// origin, a setting; an address outside it is not shown.
class H5Mgr : public Framework::TMonoSingleton<H5Mgr> {
    PELLI_COMPONENT(H5Mgr, "Pellimorne.App.H5Mgr")
public:
    H5Mgr();

    // Page paths below the origin; {0} open id, {1} app key, {2} version code.
    std::string YinsiUrl, YonghuUrl, JiesuanUrl, YunzhanghuUrl, KefuUrl, Zhuxiao;
    std::string RankTimeUrl, RankUrl, Tixian, ChouJiang;

    void OpenYinsi();
    void OpenYonghu();
    void OpenJiesuan();
    void OpenYunzhanghu();
    void OpenKefu();
    void OpenZhuxiao();
    void OpenRankTime();
    void OpenTixian(int32_t offset);
    void OnRankWindowOpened(Framework::UI::UIWindowBase* window, const std::vector<std::any>& objs);
    void OpenRank() {}

    // Shows the page in a new web view (the old one goes, its cache cleared). An address outside
    // the web origin is refused and logged, and the old view stays.
    void OpenUrlInternal(const std::string& fullUrlAddress, int32_t viewX, int32_t viewY,
                         int32_t viewWidth, int32_t viewHeight);
    void CloseUrlInternal();
    void TempHide();
    void TempShow();
    void DestroyUrlInternal();
    void ChouJiangRunScripts(const std::string& funcName);
    void OpenUrlExternal(const std::string& fullUrlAddress);

    // Page-message handlers. Nothing registers them: the lottery's would build script from a name
    // the page gives.
    void RankScheme(Engine::WebView& webView, const Engine::WebPageMessage& message);
    void Choujjiang(Engine::WebView& webView, const Engine::WebPageMessage& message);

    // The current web view, or null.
    Engine::WebView* GetWebView() const;

    // The values a page's query is filled with.
    struct QueryValues {
        std::string openUid, appKey;
        int32_t versionCode = 0;
    };
    // The server client's open id, the app key of the client settings, the app's version code;
    // tests give their own.
    using QuerySource = std::function<QueryValues()>;
    void SetQuerySource(QuerySource source) { m_querySource = std::move(source); }
    // Origin + path with the placeholders filled, each value percent-encoded.
    std::string PageUrl(const std::string& path) const;
    static std::string FillQuery(std::string pattern, const QueryValues& values);

    // The web origin ("https://host" or "https://host:port"; "http://127.0.0.1:port" is taken
    // too, for the devserver): BLOKORA_WEB_ORIGIN when it is set and acceptable, else the
    // "webOrigin" of the "Config/ShellLinks" settings. Empty when neither is acceptable.
    static std::string WebOrigin();
    // Replaces the origin (tests, tools); false, with the old one kept, when it is not acceptable.
    static bool SetWebOrigin(const std::string& origin);
    static bool IsAcceptableOrigin(const std::string& origin);
    // Whether the address lies under the web origin (same scheme, host and port).
    static bool IsPageAddress(const std::string& url);

    // Sets the shell's slots (agreement and web windows, the network dialog) to this manager.
    static void RegisterShellHooks();

    void OnSingletonInit() override;

private:
    void OpenTitled(const char* window, const std::string& title);
    void OpenAgreement(const std::string& path, const char* title);

    Engine::Ref<Engine::WebView> _webView;
    int32_t _choujiangSoundId = -1;
    QuerySource m_querySource;
};

}  // namespace Pellimorne::App
