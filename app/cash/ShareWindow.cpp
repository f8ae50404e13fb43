/*
 * Fills the invitation poster at each opening, hands its screen region to ShareNativeMgr when a
 * button is tapped, and closes it after a short delay. OnOpen takes the texts, the QR code and the
 * avatar from the player's records and the main window, and attaches the click handlers that
 * OnClose detaches. Both capture buttons go through PosterOnScreen and CaptureSize, but only a
 * share passes a callback, which ends in ShareOK. The close button and the back key meet in Close,
 * where m_closing and m_opening keep one opening's close from running twice or reaching the next
 * opening.
 */
#include "app/cash/ShareWindow.h"

#include <cmath>

#include "app/cash/QRCode.h"
#include "app/cash/ShareNativeMgr.h"
#include "app/net/NetData.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataAnalyzeComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/views/UIView.h"
#include "engine/world/Camera.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;
using Framework::UI::UIManager;
using Framework::UI::UIWindowBase;

void ShareWindow::OnInit() {
    UIDoozyWindowBase::OnInit();
    if (Engine::Image* a = GetImage("Img_A")) m_icon = a->GetSprite();
}

std::string ShareWindow::Greeting(const std::string& nickName) {
    return Framework::Utility::Text::Format("Hi，我是{0}", nickName);
}

// Runs again when the pooled window is reused, so the contents are set anew. Without the reset of
// m_closing, Close would ignore every request from the second opening on.
void ShareWindow::OnOpen() {
    UIDoozyWindowBase::OnOpen();
    ++m_opening;
    m_closing = false;
    if (Engine::UIView* panel = GetUIView("Go_SharePanel")) panel->Show();
    NetData* net = NetData::Instance();
    SetText("Txt_InviteCode", net->GetMyInviteCode());
    SetText("Txt_Name", Greeting(net->NickName()));
    if (Engine::Image* qr = GetImage("Img_QRCode")) {
        std::shared_ptr<Engine::Sprite> code =
            QRCode::Instance()->GenerateQrSprite(kQrSize, kQrSize);
        // A player without an invite link gets no code, and the sprite of Img_Tempqrcode takes its
        // place. If that image is missing too, null is set, so a code from an earlier opening does
        // not stay.
        if (code == nullptr) {
            Engine::Image* fallback = GetImage("Img_Tempqrcode");
            code = fallback ? fallback->GetSprite() : nullptr;
        }
        qr->SetSprite(std::move(code));
    }
    if (UIWindowBase* main = UIManager::GetUI("MainWindow")) {
        Engine::Image* head = main->GetImage("Btn_Head");
        Engine::Image* avatar = GetImage("Img_Avatar");
        if (head != nullptr && avatar != nullptr && head->GetSprite() != nullptr)
            avatar->SetSprite(head->GetSprite());
    }
    m_listening = true;
    AddOnClickListener("Btn_Save", ClickHandler(this, &ShareWindow::On_Btn_Save_Clicked));
    AddOnClickListener("Btn_Share", ClickHandler(this, &ShareWindow::On_Btn_Share_Clicked));
    AddOnClickListener("Btn_close", ClickHandler(this, &ShareWindow::On_Btn_close_Clicked));
}

void ShareWindow::OnClose() {
    // Removal happens once per opening. It builds each handler again from the same object and
    // method, so these pairs must match the ones in OnOpen.
    if (!m_listening) return;
    m_listening = false;
    RemoveOnClickListener("Btn_Save", ClickHandler(this, &ShareWindow::On_Btn_Save_Clicked));
    RemoveOnClickListener("Btn_Share", ClickHandler(this, &ShareWindow::On_Btn_Share_Clicked));
    RemoveOnClickListener("Btn_close", ClickHandler(this, &ShareWindow::On_Btn_close_Clicked));
}

void ShareWindow::CaptureSize(Engine::Vector3 centre, Engine::Vector3 corner, int32_t* width,
                              int32_t* height) {
    *width = static_cast<int32_t>(std::trunc((centre.x - corner.x) * 2));
    *height = static_cast<int32_t>(std::trunc((centre.y - corner.y) * 2));
}

bool ShareWindow::PosterOnScreen(Engine::Vector3* centre, Engine::Vector3* corner) {
    Engine::GameObject* panel = GetGameObject("Go_SharePanel");
    Engine::GameObject* leftDown = GetGameObject("Go_LeftDownObj");
    if (panel == nullptr || leftDown == nullptr) return false;
    // The UI camera: the canvas's event camera, none for an overlay canvas.
    Engine::Canvas* canvas = UIManager::GetCanvas(cameraKey);
    // The camera under cameraKey serves only when there is no canvas; a canvas without an event
    // camera leaves this null.
    const Engine::Camera* camera =
        canvas != nullptr ? canvas->EventCamera() : UIManager::GetCamera(cameraKey);
    auto onScreen = [camera](Engine::GameObject* go) {
        const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(
            camera, go->GetTransform()->Position());
        return Engine::Vector3{p.x, p.y, 0};
    };
    *centre = onScreen(panel);
    *corner = onScreen(leftDown);
    return true;
}

void ShareWindow::On_Btn_Share_Clicked(InputUIOnClickEvent*) {
    Engine::Vector3 c, l;
    if (!PosterOnScreen(&c, &l)) return;
    int32_t w = 0, h = 0;
    CaptureSize(c, l, &w, &h);
    Engine::Ref<ShareWindow> self(this);
    // The write ends after this handler has returned, when the window may be gone, so the callback
    // holds a Ref and asks it for the window again.
    ShareNativeMgr::Instance()->ShareCurrentScreenshot(ScreenshotType::Center, c.x, c.y, w, h,
                                                       nullptr, [self](bool written) {
                                                           if (!written) return;
                                                           if (ShareWindow* win = self.Get())
                                                               win->ShareOK();
                                                       });
}

void ShareWindow::ShareOK() {
    // Counted before the analytics check, so ShareReports grows even when no analytics component
    // exists.
    ++m_shareReports;
    if (AppBoot::DataAnalyze() != nullptr)
        AppBoot::DataAnalyze()->CustomEventCount("send_invite_page");
}

void ShareWindow::On_Btn_Save_Clicked(InputUIOnClickEvent*) {
    Engine::Vector3 c, l;
    if (!PosterOnScreen(&c, &l)) return;
    int32_t w = 0, h = 0;
    CaptureSize(c, l, &w, &h);
    ShareNativeMgr::Instance()->SaveCurrentScreenshot(ScreenshotType::Center, c.x, c.y, w, h,
                                                      nullptr, nullptr);
}

void ShareWindow::On_Btn_close_Clicked(InputUIOnClickEvent*) {
    BtnCanClickControl(GetButton("Btn_close"), 1);
    Close();
}

// Answers true even when Close ignores the request because a close is already waiting.
bool ShareWindow::OnEscapeActive() {
    Close();
    return true;
}

void ShareWindow::Close() {
    const bool open = windowStatus == WindowStatus::Open || windowStatus == WindowStatus::OpenAnim;
    // A second tap or the back key while the first close waits would close it twice.
    if (!open || m_closing) return;
    m_closing = true;
    if (Engine::UIView* panel = GetUIView("Go_SharePanel")) panel->Hide(true);
    // Without a timer nothing could run the delayed close, so the window closes at once.
    if (AppBoot::Timer() == nullptr) {
        UIManager::CloseUIWindow(this, true, nullptr, {});
        return;
    }
    Engine::Ref<ShareWindow> self(this);
    const int32_t opening = m_opening;
    // The callback carries the number of the opening that asked for the close. If the window is
    // closed and reopened in the meantime, a callback holding 1 meets m_opening 2 and leaves the
    // new opening alone.
    AppBoot::Timer()->Post2Scale(Framework::Timer::TimerCallback([self, opening](int32_t) {
                                     ShareWindow* w = self.Get();
                                     if (w == nullptr || w->m_opening != opening) return;
                                     UIManager::CloseUIWindow(w, true, nullptr, {});
                                 }),
                                 kCloseDelay);
}

}  // namespace Pellimorne::App
