/*
 * Shows the amount of a withdrawal taken from the first open parameter. OnOpen formats it, hides
 * the close button for a second and binds three buttons to one handler. That handler and the back
 * key both run CloseSelfWinodw, which closes the window after the panel's exit.
 */
#include "app/cash/GetMoneySuccessWindow.h"

#include <any>

#include "app/cash/CashMgr.h"
#include "app/cash/CashWindowSupport.h"
#include "engine/GameObject.h"
#include "engine/views/UIView.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

namespace {
using AppComponent::CashMgr;
namespace Support = CashWindowSupport;

// A string literal put into std::any is stored as const char*, so both types are tried. An empty
// list, a null pointer or another type gives empty text.
std::string TextParam(const std::vector<std::any>& params) {
    if (params.empty()) return {};
    if (const auto* s = std::any_cast<std::string>(&params[0])) return *s;
    if (const auto* s = std::any_cast<const char*>(&params[0])) return *s ? *s : "";
    return {};
}
}  // namespace

std::string GetMoneySuccessWindow::CashText(const std::string& reward) {
    static const std::string kYuan = "元";
    std::string bare = reward;
    // The search goes on at the same position, because erasing moves the rest of the text there.
    // "10元" becomes "10" and then "￥10"; empty text gives the sign alone.
    for (size_t at = bare.find(kYuan); at != std::string::npos; at = bare.find(kYuan, at))
        bare.erase(at, kYuan.size());
    return Framework::Utility::Text::Format("￥{0}", bare);
}

void GetMoneySuccessWindow::OnInit() {
    UIWindowBase::OnInit();
    _panel = GetUIView("Go_Panel");
}

void GetMoneySuccessWindow::OnOpen() {
    UIWindowBase::OnOpen();
    ++m_opening;
    SetActive("Btn_Close", false);
    Engine::Ref<GetMoneySuccessWindow> self(this);
    const int32_t opening = m_opening;
    Support::PostScale(
        [self, opening] {
            GetMoneySuccessWindow* w = self.Get();
            if (w != nullptr && w->m_opening == opening && !w->_rdyClose)
                w->SetActive("Btn_Close", true);
        },
        1.0f);
    _reward = TextParam(m_OpenUIParams);
    SetText("Txt_Cash", CashText(_reward));
    if (Engine::UIView* panel = _panel.Get()) panel->Show();
    _rdyClose = false;
    // The banner and native ads have no provider in this configuration; the flag keeps the
    // requests paired with their releases.
    if (!_hasShowBanner) _hasShowBanner = true;
    for (const char* name : {"Btn_Back", "Btn_Close", "Btn_Sure"})
        AddOnClickListener(name, ClickHandler(this, &GetMoneySuccessWindow::On_Btn_Close_Clicked));
}

void GetMoneySuccessWindow::On_Btn_Close_Clicked(InputUIOnClickEvent*) {
    CloseSelfWinodw();
}

void GetMoneySuccessWindow::CloseSelfWinodw() {
    Engine::GameObject* close = GetGameObject("Btn_Close");
    // All three buttons depend on Btn_Close being visible, so Btn_Back and Btn_Sure do nothing
    // during the first second either.
    if (close == nullptr || !close->ActiveSelf() || windowStatus != WindowStatus::Open || _rdyClose)
        return;
    SetActive("Btn_Close", false);
    _rdyClose = true;
    Engine::Ref<GetMoneySuccessWindow> self(this);
    const int32_t opening = m_opening;
    CashMgr::Instance()->CloseUIView(_panel.Get(), [self, opening] {
        GetMoneySuccessWindow* w = self.Get();
        // The status is checked again, as the window may have been closed another way during the
        // exit.
        if (w != nullptr && w->m_opening == opening && w->windowStatus == WindowStatus::Open)
            Framework::UI::UIManager::CloseUIWindow(w, true, nullptr, {});
    });
    if (_hasShowBanner) _hasShowBanner = false;
}

bool GetMoneySuccessWindow::OnEscapeActive() {
    CloseSelfWinodw();
    return true;
}

}  // namespace Pellimorne::App
