/*
 * Shows promoted games in reusable grid cells and opens a game's download page on a click.
 * Initialize keeps the template's icon and hooks the button; UpdateContent can then run many times
 * on one cell, replacing the texts, the address and the icon of the game before. The grid half
 * holds the selected index in its context and turns a named alignment into the fraction that the
 * base class scrolls or jumps with.
 */
#include "app/cash/PromotionAppsWindowScrollView.h"

#include "app/cash/CashMgr.h"
#include "engine/Archive.h"
#include "engine/Debug.h"
#include "engine/native/SystemBrowser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace View::Promotion {

void PromotionAppsWindowCell::Initialize() {
    // Read before UpdateContent sets another sprite; taken later, it could be the icon of some
    // game instead of the template's.
    if (Engine::Image* icon = _imgIcon.Get()) m_placeholder = icon->GetSprite();
    if (Engine::Button* download = _btnDownload.Get())
        download->onClick +=
            Engine::Delegate<void()>(this, &PromotionAppsWindowCell::OnClickDownload);
}

void PromotionAppsWindowCell::UpdateContent(const PromotionAppsWindowItemData& item) {
    const Pellimorne::App::PromotionApp& app = item.PromotionAppsListData;
    if (Engine::Text* name = _txtGameName.Get()) name->SetText(app.appName);
    if (Engine::Text* description = _txtDescription.Get())
        description->SetText(app.descriptionString);
    // Stored ahead of the two early returns below, so the button opens the right page even for a
    // cell without an image or a game without an icon.
    _downloadAddress = app.downloadAddress;
    Engine::Image* icon = _imgIcon.Get();
    if (icon == nullptr) return;
    // A reused cell must not show the icon of the game it showed before while its own loads.
    icon->SetSprite(m_placeholder);
    // Without an address no load starts and the placeholder stays.
    if (app.iconAddress.empty()) return;
    StartRoutine(Pellimorne::AppComponent::CashMgr::Instance()->LoadImage_Sprite(app.iconAddress,
                                                                                 nullptr, icon));
}

void PromotionAppsWindowCell::OnClickDownload() {
    // Addresses come from the server: only web addresses reach the browser.
    if (!Engine::SystemBrowser::OpenURL(_downloadAddress))
        Engine::Debug::LogWarning("the download page is not a web address: " + _downloadAddress);
}

void PromotionAppsWindowCell::Serialize(Engine::Archive& ar) {
    GridCell::Serialize(ar);
    ar.Value("_imgIcon", _imgIcon);
    ar.Value("_txtGameName", _txtGameName);
    ar.Value("_txtDescription", _txtDescription);
    ar.Value("_btnDownload", _btnDownload);
    ar.Value("_btnTixian", _btnTixian);
}

void PromotionAppsWindowScrollView::UpdateSelection(int32_t index) {
    // Choosing the selected index again skips the refresh of the grid.
    if (index == Context().SelectedIndex) return;
    Context().SelectedIndex = index;
    Refresh();
}

void PromotionAppsWindowScrollView::OnCellClicked(std::function<void(int)> callback) {
    Context().OnCellClicked = std::move(callback);
}

// UP gives 0, DOWN gives 1, and MED or an unknown value gives the middle, 0.5.
float PromotionAppsWindowScrollView::GetAlignment(ListGridScrollTo alignment) {
    switch (alignment) {
        case ListGridScrollTo::UP:
            return 0.0f;
        case ListGridScrollTo::DOWN:
            return 1.0f;
        default:
            return 0.5f;
    }
}

void PromotionAppsWindowScrollView::ScrollTo(int32_t index, float duration, Engine::Ease easing,
                                             ListGridScrollTo alignment) {
    // Scrolling also selects: ScrollTo(4, ..., DOWN) makes 4 the selected index, refreshes if it
    // was another one, then scrolls with alignment 1.
    UpdateSelection(index);
    GridScrollView::ScrollTo(index, duration, easing, GetAlignment(alignment));
}

void PromotionAppsWindowScrollView::JumpTo(int32_t index, ListGridScrollTo alignment) {
    UpdateSelection(index);
    GridScrollView::JumpTo(index, GetAlignment(alignment));
}

}  // namespace View::Promotion
