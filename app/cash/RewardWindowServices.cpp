/*
 * Offers the reward windows plain functions for timers, banners, sounds, pooled stars and cash
 * actions, so they need not call the managers themselves. The cash click actions and the two bind
 * windows first look for a function set in Overrides; if there is one it runs instead of the
 * default, otherwise the call goes on to CashMgr or UIManager. The other functions go straight to
 * their manager. Overrides and the error sound count are shared by the whole program until
 * Overrides::Reset clears them.
 */
#include "app/cash/RewardWindowServices.h"

#include "app/cash/AdMgr.h"
#include "app/cash/CashMgr.h"
#include "app/cash/GetMoneyEveryDay_ItemData.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/GameObjectPoolComponent.h"
#include "app/shell/SystemWindowHooks.h"
#include "app/shell/TimerComponent.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"
#include "framework/core/Log.h"
#include "framework/pool/PrefabPool.h"
#include "framework/pool/SpawnPool.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App::RewardWindowServices {

namespace {

using AppComponent::AppBoot;

// Returns a reference so that ErrorSound can raise the count and Reset can set it to 0; the static
// inside keeps one count for all callers.
int32_t& ErrorSoundCount() {
    static int32_t count = 0;
    return count;
}

// The play manager's gameplay pool group and the pool of the star tokens in it.
constexpr const char* kPlayGroup = "GamePlayGroup";
constexpr const char* kStarPool = "star";

AppComponent::CashMgr* Cash() {
    return AppComponent::CashMgr::Instance();
}

}  // namespace

// Returns the timer's id, or -1 when there is no timer. In that case the action has already run,
// at once and inside this call, so a caller must have its state ready before posting. An empty
// action is accepted on both paths.
int32_t PostScale(std::function<void()> action, float seconds) {
    AppComponent::TimerComponent* timer = AppBoot::Timer();
    if (timer == nullptr) {
        if (action) action();
        return -1;
    }
    return timer->Post2Scale(
        [action = std::move(action)](int32_t) {
            if (action) action();
        },
        seconds);
}

void CloseUIView(Engine::UIView* view, std::function<void()> action) {
    Cash()->CloseUIView(view, std::move(action));
}

// Gives the spawned stars back to their pool. It does nothing when the pool component, the
// gameplay group or the star pool does not exist, so it can be called before a level has made
// them.
void DespawnStars() {
    auto* pools = AppBoot::Pool();
    Gorsewick::SpawnPool* group = pools ? pools->GetPoolByName(kPlayGroup) : nullptr;
    if (group == nullptr || !group->HasPrefabPool(kStarPool)) return;
    auto all = group->prefabPools();
    auto it = all.find(kStarPool);
    if (it == all.end() || !it->second) return;
    for (const auto& star : it->second->spawned())
        if (Engine::Transform* t = star.Get()) group->Despawn(t);
}

void OpenBanner() {
    // Uses the same slot as RemoveBanner; the two must agree or the banner shown here would not be
    // the one removed.
    AdMgr::Instance()->ShowBannerAd(AdSlotEnum::OneBanner, true, AdMgr::BannerSize::size_300_45,
                                    nullptr, nullptr, nullptr, nullptr);
}

void RemoveBanner() {
    AdMgr::Instance()->RemoveBannerAd(AdSlotEnum::OneBanner);
}

void ErrorSound() {
    // Counts calls, before the sound is asked for, so the number does not depend on whether
    // anything is heard.
    ++ErrorSoundCount();
    AudioMgr::Sound_25();
}

int32_t ErrorSounds() {
    return ErrorSoundCount();
}

void OnClickGetMoney_LuckyCrit(int32_t index, int32_t money, std::function<void()> onSuccess) {
    // The return ends the function after the override, so onSuccess is moved only once, to the
    // override or to CashMgr.
    if (Overrides::OnClickGetMoney_LuckyCrit)
        return Overrides::OnClickGetMoney_LuckyCrit(index, money, std::move(onSuccess));
    Cash()->OnClickGetMoney_LuckyCrit(index, money, std::move(onSuccess));
}

void OnClickGetMoney_Everyday(const std::string& key, const std::string& cash) {
    if (Overrides::OnClickGetMoney_Everyday) return Overrides::OnClickGetMoney_Everyday(key, cash);
    Cash()->OnClickGetMoney_Everyday(key, cash);
}

void OnClickWatchAds_DailyPick() {
    if (Overrides::OnClickWatchAds_DailyPick) return Overrides::OnClickWatchAds_DailyPick();
    Cash()->OnClickWatchAds_DailyPick();
}

// Has no override: even when the daily pick click is replaced, this check and the product list
// still come from CashMgr.
bool CheckCanWatchDailyPickAds(Engine::Text* txt) {
    return Cash()->CheckCanWatchDailyPickAds(txt);
}

std::vector<AppComponent::GetMoneyEveryDay_ItemData> GetDailyPickProductList() {
    return Cash()->GetDailyPickProductList();
}

void OnClickGetStorageGold(int32_t num) {
    if (Overrides::OnClickGetStorageGold) return Overrides::OnClickGetStorageGold(num);
    Cash()->OnClickGetStorageGold(num);
}

void OnClickUserDividendGetMoney() {
    if (Overrides::OnClickUserDividendGetMoney) return Overrides::OnClickUserDividendGetMoney();
    Cash()->OnClickUserDividendGetMoney();
}

void OnClickInviteFriend() {
    if (Overrides::OnClickInviteFriend) return Overrides::OnClickInviteFriend();
    Cash()->OnClickInviteFriend();
}

void OpenBindWeChatWindow() {
    // With an override set, no window is opened here; the same holds for OpenBindIDWindow.
    if (Overrides::OpenBindWeChatWindow) return Overrides::OpenBindWeChatWindow();
    Framework::UI::UIManager::OpenUIWindow(AppComponent::CashWindows::kBindWeChat);
}

void OpenBindIDWindow() {
    if (Overrides::OpenBindIDWindow) return Overrides::OpenBindIDWindow();
    Framework::UI::UIManager::OpenUIWindow(AppComponent::CashWindows::kBindID);
}

// Clears the overrides used above one by one, so a new one must be added here too, or it would
// stay in force after a reset. The error sound count starts again from 0 as well.
void Overrides::Reset() {
    OnClickGetMoney_LuckyCrit = nullptr;
    OnClickGetMoney_Everyday = nullptr;
    OnClickWatchAds_DailyPick = nullptr;
    OnClickGetStorageGold = nullptr;
    OnClickUserDividendGetMoney = nullptr;
    OnClickInviteFriend = nullptr;
    OpenBindWeChatWindow = nullptr;
    OpenBindIDWindow = nullptr;
    ErrorSoundCount() = 0;
}

}  // namespace Pellimorne::App::RewardWindowServices
