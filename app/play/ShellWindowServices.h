#pragma once

#include <functional>
#include <string>

namespace Engine {
class UIView;
}

namespace Pellimorne::App {

// What the settings, service and quit windows need of neighbours that are not built yet or live
// elsewhere: the play manager's banner and native ads and its close-after-hide step, the in-app
// web pages, and the store and web addresses (settings in "Config/ShellLinks" of the built-in
// resources).
namespace ShellWindowServices {

// Hides the view at once and runs the action 0.27 s of game time later.
void CloseUIView(Engine::UIView* view, std::function<void()> action);

// Stand-ins until the play manager's ad services exist: the banner and native ad of the settings
// window are asked for and removed here, and only counted.
void OpenBanner();
void OpenNative();
void RemoveBanner();
void RemoveNative();
int BannerRequests();

// The web-page manager's: links in the system browser, the agreement pages in the app.
void OpenUrlExternal(const std::string& url);
void OpenYonghu();
void OpenYinsi();

struct Links {
    std::string moreGamesUrl;
    std::string taptapAppId;
    std::string taptapReviewUrl;
    std::string webOrigin;
};
const Links& GetLinks();

}  // namespace ShellWindowServices

}  // namespace Pellimorne::App
