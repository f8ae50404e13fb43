// The play manager's services to the server client and the windows: the tap and swipe sums of the
// play-end requests, the banner flags, the avatar download, button click delays, the delayed close
// of animated windows and the decorative money pool.
#include <memory>
#include <string>

#include "app/cash/AdMgr.h"
#include "app/net/NetData.h"
#include "app/play/AppPlayMgr.h"
#include "app/play/GameMgr.h"
#include "app/play/OnFreshUserAvatarEventArgs.h"
#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/EventComponent.h"
#include "app/shell/TimeComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/WallClock.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/input/TouchInput.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/views/UIView.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;

constexpr int32_t kRecordedSamples = 11;
// An avatar larger than this is no avatar.
constexpr size_t kMaxAvatarBytes = 2 * 1024 * 1024;

// Without a timer service f is dropped and does not run. The int that the timer passes is ignored.
void PostScale(std::function<void()> f, float delay) {
    if (AppBoot::Timer() == nullptr) return;
    AppBoot::Timer()->Post2Scale(
        Framework::Timer::TimerCallback([f = std::move(f)](int32_t) { f(); }), delay);
}

// The device's 3D-touch reading at a sample; this platform has none.
Engine::Vector3 Get3DTouchInfo() {
    return {0, 0, 0};
}

}  // namespace

// Tap and swipe sums ------------------------------------------------------------------------------

void AppPlayMgr::StartRecordNext10Click() {
    // The count and the sums restart before the handlers are added, so the first sample of the
    // level starts from zero.
    _startRecordNext10Click = 0;
    m_recordedTapPosition = {0, 0, 0};
    m_recordedTLYPosition = {0, 0, 0};
    // Added at every level start without removing earlier ones: a level that ended before its
    // 12th sample leaves its pair, and each tap is then sampled once per pair.
    Engine::TouchInput::OnFingerTap() +=
        Engine::Delegate<void(Engine::Finger*)>(this, &AppPlayMgr::HandleFingerTapRecord);
    Engine::TouchInput::OnFingerSwipe() +=
        Engine::Delegate<void(Engine::Finger*)>(this, &AppPlayMgr::HandleFingerSwipeRecord);
}

// Each delegate is built anew from the same object and method. Removal matches on these two, so no
// handle has to be kept from the start of the recording.
void AppPlayMgr::EndRecordNext10Click() {
    Engine::TouchInput::OnFingerTap() -=
        Engine::Delegate<void(Engine::Finger*)>(this, &AppPlayMgr::HandleFingerTapRecord);
    Engine::TouchInput::OnFingerSwipe() -=
        Engine::Delegate<void(Engine::Finger*)>(this, &AppPlayMgr::HandleFingerSwipeRecord);
}

void AppPlayMgr::HandleFingerTapRecord(Engine::Finger* finger) {
    if (finger == nullptr) return;
    const Engine::Vector2 p = finger->ScreenPosition();
    RecordPosition({p.x, p.y, 0});
}

// Swipes go into the same sum and the same count as taps, so the samples can be any mix of both.
void AppPlayMgr::HandleFingerSwipeRecord(Engine::Finger* finger) {
    if (finger == nullptr) return;
    const Engine::Vector2 p = finger->ScreenPosition();
    RecordPosition({p.x, p.y, 0});
}

// Keeps running sums, not averages or single points: samples at (100, 200) and (300, 400) leave
// (400, 600, 0). The first eleven raise the count from 0 to 11. The twelfth finds 11, adds nothing
// and removes the handlers.
void AppPlayMgr::RecordPosition(Engine::Vector3 position) {
    if (_startRecordNext10Click >= kRecordedSamples) {
        EndRecordNext10Click();
        return;
    }
    ++_startRecordNext10Click;
    m_recordedTapPosition = m_recordedTapPosition + position;
    m_recordedTLYPosition = m_recordedTLYPosition + Get3DTouchInfo();
}

// Banners ----------------------------------------------------------------------------------------

void AppPlayMgr::CheckHasMainBottomBanner() {
    GameMgr* level = GameMgr::Instance();
    // Without a level there is no bottom banner. The space below the board must reach 100, so 100
    // passes and 99 does not.
    HasMainWindowBottomBanner = level != nullptr && level->BlockDownBlank() >= 100;
    // The flag is read again when the timer fires, so a change within this second still counts.
    PostScale([this] { MainWindowTryOpenBanner(); }, 1.0f);
}

void AppPlayMgr::MainWindowTryOpenBanner() {
    // The close callback clears isBannerOpen, provided the bottom banner flag is still set by
    // then.
    if (HasMainWindowBottomBanner) OpenBanner([this] { MainWindowTryRemoveBanner(); });
}

void AppPlayMgr::MainWindowTryRemoveBanner() {
    if (HasMainWindowBottomBanner) isBannerOpen = false;
}

void AppPlayMgr::OpenBanner(Action onAdClose) {
    if (!isBannerOpen) {
        isBannerOpen = true;
        return;
    }
    PostScale(
        [onAdClose = std::move(onAdClose)] {
            AdMgr::Instance()->ShowBannerAd(AdSlotEnum::OneBanner, true,
                                            AdMgr::BannerSize::size_300_45, nullptr, nullptr,
                                            onAdClose, nullptr);
        },
        0.5f);
}

void AppPlayMgr::RemoveBanner() {
    if (!HasMainWindowBottomBanner) isBannerOpen = false;
}

void AppPlayMgr::OpenNative() {
    if (!isNativeOpen) isNativeOpen = true;
}

void AppPlayMgr::RemoveNative() {
    isNativeOpen = false;
}

// Avatar -----------------------------------------------------------------------------------------

Engine::Routine AppPlayMgr::LoadImage_userIcon(std::string url, Action acitonA, bool isPlayerAvatar,
                                               std::shared_ptr<Engine::Sprite> avatar) {
    (void)avatar;
    auto request = Engine::WebRequest::Get(url);
    // The address comes from the server: only a web address, and no endless body.
    request->SetFromServer(true);
    request->SetTimeout(30);
    // Owned by both this routine and the chunk callback, so the buffer lives as long as either of
    // them holds it.
    auto body = std::make_shared<std::string>();
    request->OnChunk([body](std::string_view chunk) {
        // Tested before the append, so the body never grows past 2097152 bytes: with 2000000 held,
        // a chunk of 100000 is refused.
        if (body->size() + chunk.size() > kMaxAvatarBytes) return false;
        body->append(chunk);
        return true;
    });
    request->Send();
    // The routine is suspended here until the request is done. url is a by-value parameter, so it
    // is still valid when it is stored at the end.
    co_await Engine::WaitFor(request);
    // A failed request, like a body that does not decode, ends the routine before acitonA, so the
    // caller hears of success only.
    if (request->GetResult() != Engine::WebRequest::Result::Success) {
        Engine::Debug::LogWarning("avatar download failed: " + request->Error());
        co_return;
    }
    std::string error;
    std::shared_ptr<Engine::Texture2D> texture = Engine::ImageDecoder::Decode(*body, &error);
    if (texture == nullptr) {
        Engine::Debug::LogWarning("avatar is no picture: " + error);
        co_return;
    }
    auto sprite = Engine::Sprite::Create(texture,
                                         Engine::Rect{0, 0, static_cast<float>(texture->Width()),
                                                      static_cast<float>(texture->Height())},
                                         {0, 0});
    if (acitonA) acitonA();
    // Any other picture stops here. The event and the stored address belong to the player's own
    // avatar.
    if (!isPlayerAvatar) co_return;
    if (AppBoot::Event() != nullptr) {
        auto* e = OnFreshUserAvatarEventArgs::Create(sprite);
        AppBoot::Event()->Fire(std::any(e->Id()), e);
    }
    // Stored last, so a failed download leaves the address of the last avatar that got this far.
    m_tempUserAvatarAdress = url;
}

std::string AppPlayMgr::GetUsersName() const {
    return NetData::Instance()->NickName();
}

// Window services --------------------------------------------------------------------------------

void AppPlayMgr::BtnClickDelay(Engine::Button* button, float seconds) {
    if (button == nullptr) return;
    button->SetInteractable(false);
    // The window may be gone before the delay is over. The reference then gives null and the
    // callback does nothing.
    Engine::Ref<Engine::Button> handle(button);
    PostScale(
        [handle] {
            if (Engine::Button* b = handle.Get()) b->SetInteractable(true);
        },
        seconds);
}

// The view is told to hide at once and action follows 0.27 s later. A null view skips only the
// hiding, and an empty action is allowed.
void AppPlayMgr::CloseUIView(Engine::UIView* view, Action action) {
    if (view != nullptr) view->Hide();
    PostScale(
        [action = std::move(action)] {
            if (action) action();
        },
        0.27f);
}

// Money pool -------------------------------------------------------------------------------------

void AppPlayMgr::FreshMoneyPool() {
    // The amount depends on the local time of day alone, so repeated calls do not add up. It falls
    // by about 9 a minute (900 * 0.01) and is back at 20000 after midnight. At noon 720 minutes
    // have passed, which gives 20000 - 720 * 9 = 13520.
    _moneyMaxPool = 20000;
    const int64_t localMs = Engine::WallClock::LocalNowMilliseconds();
    constexpr int64_t kDayMs = 86400000;
    // The % operator keeps the sign of its left side, so the second step lifts a negative
    // remainder into the day: -1 ms becomes 86399999.
    const int64_t sinceMidnightMs = ((localMs % kDayMs) + kDayMs) % kDayMs;
    const double minutes = static_cast<double>(sinceMidnightMs) / 60000.0;
    // The step is 0.01 in single precision, as the pool has always been counted.
    if (minutes > 1) _moneyMaxPool = 20000 - minutes * 900 * static_cast<double>(0.01f);
    auto* record = AppBoot::DataRecord();
    // The time goes into the record beside the amount, so a reader can tell when the amount was
    // worked out.
    record->SetString("MoneyTimer", AppBoot::Time()->GetLocalTimeStampSecondsString());
    record->SetFloat("MoneyPool", static_cast<float>(_moneyMaxPool));
}

}  // namespace Pellimorne::App
