#pragma once

#include <string>
#include <vector>

namespace Pellimorne::Framework::UI {
class UIBase;
}

namespace Pellimorne::App {

// Stand-in for the broadcast banner: scrolls each line across the text "root/Txt_Marquee" of the
// window in the given seconds, linearly, one after the other, looping through the list when asked.
// The framework's broadcast banner replaces it.
class BroadcastBannerStandIn {
public:
    static void ShowOneX(std::vector<std::string> lines, float seconds, bool loop,
                         Framework::UI::UIBase* window);
};

}  // namespace Pellimorne::App
