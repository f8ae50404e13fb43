/*
 * Small free functions that the shell windows call: links and agreement pages go on to the
 * web-page manager, a closing view gets a delayed follow-up, and banner requests are counted. The
 * banner count and the links sit in function-local statics, so both come to life at first use and
 * are shared by all callers until the process ends.
 */
#include "app/play/ShellWindowServices.h"

#include "app/cash/H5Mgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/TimerComponent.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/native/SystemBrowser.h"
#include "engine/views/UIView.h"

namespace Pellimorne::App::ShellWindowServices {

namespace {

int& Banners() {
    static int count = 0;
    return count;
}

}  // namespace

void CloseUIView(Engine::UIView* view, std::function<void()> action) {
    if (view != nullptr) view->Hide(true);
    // Without a timer the action runs here, before this call returns, so callers must cope with
    // both an immediate and a delayed action.
    auto* timer = AppComponent::AppBoot::Timer();
    if (timer == nullptr) {
        if (action) action();
        return;
    }
    timer->Post2Scale(
        [action = std::move(action)](int32_t) {
            if (action) action();
        },
        0.27f);
}

void OpenBanner() {
    ++Banners();
}
void OpenNative() {}
void RemoveBanner() {
    --Banners();
}
void RemoveNative() {}
// The balance of opens and removes, not a total: two opens and one remove give 1.
int BannerRequests() {
    return Banners();
}

void OpenUrlExternal(const std::string& url) {
    H5Mgr::Instance()->OpenUrlExternal(url);
}

void OpenYonghu() {
    H5Mgr::Instance()->OpenYonghu();
}

void OpenYinsi() {
    H5Mgr::Instance()->OpenYinsi();
}

const Links& GetLinks() {
    static const Links links = [] {
        Links l{"https://www.blokora.example/games", "blokora",
                "https://www.blokora.example/review", "https://www.blokora.example"};
        // Read once, at the first call; without the asset the defaults above stand.
        auto asset = Engine::Resources::Load<Engine::SettingsAsset>("Config/ShellLinks");
        if (!asset) return l;
        const auto& f = asset->Fields();
        auto text = [&](const char* name, std::string& out) {
            auto it = f.find(name);
            // A field that is absent or not a string keeps its default, so the asset may name just
            // some of them.
            if (it != f.end() && it->is_string()) out = it->get<std::string>();
        };
        text("moreGamesUrl", l.moreGamesUrl);
        text("taptapAppId", l.taptapAppId);
        text("taptapReviewUrl", l.taptapReviewUrl);
        text("webOrigin", l.webOrigin);
        return l;
    }();
    return links;
}

}  // namespace Pellimorne::App::ShellWindowServices
