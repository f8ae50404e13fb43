#pragma once

#include <functional>
#include <string>

namespace Engine {

// Opens web addresses in the desktop's browser. Only http and https addresses are opened, by
// starting xdg-open with the address as its one argument (no shell sees it); anything else
// (another scheme, a control character, a blank) is refused and logged.
class SystemBrowser {
public:
    using Launcher = std::function<bool(const std::string& url)>;

    // True when the address was handed to the browser.
    static bool OpenURL(const std::string& url);
    // True for an address this platform will open.
    static bool IsOpenable(const std::string& url);

    // Tests replace the launcher (nothing is started then); an empty one restores xdg-open.
    static void SetLauncherForTest(Launcher launcher);
};

}  // namespace Engine
