#include "app/cash/CashMgr.h"

#include "app/net/NetData.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/UtilityText.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::AppComponent {

void CashMgr::SetUICountLimit() {
    static constexpr const char* kWindows[] = {
        "GetMoneyWatchAdsWindow",  "GetMoneyTakeItWindow",
        "GetMoneyBindIDWindow",    "GetMoneyBindWeChatWindow",
        "GetMoneyStorageWindow",   "GetMoneyEveryDayWindow",
        "GetMoneyLuckyCritWindow", "GetMoneySuccessWindow",
        "GetMoneyShareWindow",     "ShareWindow",
    };
    auto& limits = Framework::UI::UIManager::s_uiRestrict();
    // A limit already in the table is kept.
    for (const char* name : kWindows) limits.try_emplace(name, 1);
}

}  // namespace Pellimorne::AppComponent

namespace Pellimorne::AppComponent {

void CashMgr::OnLevelSuccess(Action nextAction) {
    ++m_levelSuccesses;
    if (nextAction) nextAction();
}

void CashMgr::FreshMainBtn(Engine::GameObject* go) {
    if (go == nullptr) return;
    if (App::NetData::IsOpenFullModule != 1) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = go->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);
    Engine::Tweens::Fade(group, 1, 0.5f);
}

void CashMgr::SetMainWindowStorageGold(Engine::Text* txt) {
    if (txt != nullptr) txt->SetText({});
}

void CashMgr::CheckCanClickDaiLingqu(Engine::Text* txt, Engine::Image* img) {
    if (img != nullptr) img->SetEnabled(false);
    auto* timers = Framework::UI::UIManager::TimerMgr();
    if (timers == nullptr) return;
    // A countdown still running is replaced, not doubled.
    if (_dailingquCount > 0) timers->Cancel(_dailingquCount);
    _dailingqudelta = 10;
    Engine::Ref<Engine::Text> text(txt);
    Engine::Ref<Engine::Image> dot(img);
    _dailingquCount = timers->Post2Scale(
        Framework::Timer::TimerCallback([this, text, dot](int32_t) {
            --_dailingqudelta;
            if (_dailingqudelta >= 0) {
                if (Engine::Text* t = text.Get())
                    t->SetText(Framework::Utility::Text::Format("00:{0:d2}", _dailingqudelta));
                return;
            }
            _dailingquCount = 0;
            if (Engine::Text* t = text.Get()) t->SetText({});
            if (Engine::Image* i = dot.Get()) i->SetEnabled(true);
        }),
        1.0f, 11);
}

}  // namespace Pellimorne::AppComponent

// Stubs until the flows land.
namespace Pellimorne::AppComponent {
void CashMgr::OnInitRequest() {}
void CashMgr::GameStartRequest() {
    ++m_gameStartRequests;
}
void CashMgr::OnTirggerLuckPocket() {
    ++m_luckPockets;
}
void CashMgr::OnClickWatchTv_TakeIt(Action) {}
void CashMgr::OnClickWatchTv_LuckPocket(Action) {}
void CashMgr::CheckIfPlayHalfIns() {}
void CashMgr::AdsError(const std::string&) {}
void CashMgr::OnClickWatchAdsGetMoney(Action) {}
void CashMgr::OnClickClose_WatchAds(Action) {}
void CashMgr::OnSuccessAdReward() {}
void CashMgr::OnClickDaiLingQu(Engine::Text*, Engine::Image*) {}
void CashMgr::DisplayDaiLingQu(Engine::Text*, Engine::Image*) {}
void CashMgr::OnClickStorage() {}
void CashMgr::OnClickGetStorageGold(int32_t) {}
void CashMgr::OnCloseStorage(int32_t) {}
int32_t CashMgr::GetStorageCanGetGold() const {
    return 0;
}
int32_t CashMgr::GetStorageHasGold() const {
    return 0;
}
void CashMgr::OnClick_OpenGetMoneyEveryDayWindow() {}
void CashMgr::OnClickWatchAds_DailyPick() {}
void CashMgr::OnClickDailyPickClose() {}
void CashMgr::OnClickGetMoney_Everyday(const std::string&, const std::string&) {}
bool CashMgr::CheckCanWatchDailyPickAds(Engine::Text*) {
    return false;
}
std::vector<GetMoneyEveryDay_ItemData> CashMgr::GetDailyPickProductList() const {
    return {};
}
std::string CashMgr::GetExtraCash() const {
    return {};
}
void CashMgr::OnClickLuckyCrit() {}
void CashMgr::OnClickGetMoney_LuckyCrit(int32_t, int32_t, Action) {}
void CashMgr::FreshGoldAndMoney(Engine::Text*, Engine::Text*) {}
void CashMgr::CloseUIView(Engine::UIView*, Action) {}
void CashMgr::OnClickOpen_GetMoneyWatchAdsWindow() {}
void CashMgr::OnRequestsProductSuccess() {}
std::vector<GetMoneyWatchAds_ItemData> CashMgr::GetProductList() {
    return {};
}
void CashMgr::GetFreshProcess(Engine::Image*, Engine::Text*) {}
void CashMgr::OnClickGetMoney(int64_t, const std::string&) {}
void CashMgr::OnSuccess_TiXian(const std::string&) {}
std::optional<int32_t> CashMgr::CouponCost(const std::string&) {
    return std::nullopt;
}
void CashMgr::OnClickBindWechat() {}
void CashMgr::OnClickBindID_Main() {}
void CashMgr::OnClickBindIDCard(const std::string&, const std::string&, Action) {}
void CashMgr::OnClickInvite() {}
void CashMgr::OnClickInviteFriend() {}
void CashMgr::OnClickUserDividendGetMoney() {}
void CashMgr::OnUserFriendDividendSuccess() {}
std::string CashMgr::GetMyInvite() const {
    return {};
}
int32_t CashMgr::GetMyFriendsNum() const {
    return 0;
}
std::string CashMgr::GetBalance() const {
    return {};
}
std::string CashMgr::GetHasWithDraw() const {
    return {};
}
std::string CashMgr::GetTotalMoney() const {
    return {};
}
std::string CashMgr::GetFriend_Withdraw() const {
    return {};
}
bool CashMgr::TodayCanGetMoney() const {
    return false;
}
bool CashMgr::TodayHasGetMoney() const {
    return false;
}
void CashMgr::OnWechatAuthDone() {}
void CashMgr::OnWechatAuthNotSuccess() {}
void CashMgr::OnGetWechatInfoDone(const std::vector<std::pair<std::string, std::string>>&) {}
void CashMgr::OnWechatAutuSuccessAndUserInfoGot() {}
void CashMgr::OnBindAccountSendSuccess() {}
}  // namespace Pellimorne::AppComponent
