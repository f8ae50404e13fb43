#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/ui/UIDoozyWindowBase.h"

class InputUIOnClickEvent;

namespace Engine {
class Sprite;
}

namespace Pellimorne::App {

// The invitation poster: the player's avatar, greeting, invite code and a QR code of the invite
// link. Share writes the poster's region of the screen to a PNG in the cache folder; save
// captures it and keeps nothing.
class ShareWindow : public Framework::UI::UIDoozyWindowBase {
    PELLI_COMPONENT(ShareWindow, "Pellimorne.App.ShareWindow")
public:
    static constexpr int32_t kQrSize = 240;
    static constexpr float kCloseDelay = 0.27f;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    bool OnEscapeActive() override;
    void OnCompleteEnterAnim() override {}
    void OnCompleteExitAnim() override {}

    void On_Btn_Share_Clicked(InputUIOnClickEvent* e);
    void On_Btn_Save_Clicked(InputUIOnClickEvent* e);
    void On_Btn_close_Clicked(InputUIOnClickEvent* e);
    // The poster reached the cache folder.
    void ShareOK();

    // The captured size from the poster's centre and lower-left corner on the screen: twice
    // their distance on each axis, truncated toward zero.
    static void CaptureSize(Engine::Vector3 centre, Engine::Vector3 corner, int32_t* width,
                            int32_t* height);
    // The greeting with the nick name.
    static std::string Greeting(const std::string& nickName);

    std::shared_ptr<Engine::Sprite> ICON() const { return m_icon; }
    // How often the share step reported success.
    int32_t ShareReports() const { return m_shareReports; }

private:
    // Screen positions of the poster's centre and of its lower-left marker.
    bool PosterOnScreen(Engine::Vector3* centre, Engine::Vector3* corner);
    void Close();

    std::shared_ptr<Engine::Sprite> m_icon;
    int32_t m_shareReports = 0;
    bool m_closing = false;
    bool m_listening = false;
    // Counts openings, so a close scheduled by an earlier one finds its window gone.
    int32_t m_opening = 0;
};

}  // namespace Pellimorne::App
