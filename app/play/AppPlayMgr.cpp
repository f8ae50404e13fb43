#include "app/play/AppPlayMgr.h"

#include <string>

#include "app/cash/AdMgr.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/AudioMgr.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/TimeComponent.h"
#include "engine/WallClock.h"
#include "framework/core/Log.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::App {

void AppPlayMgr::OnSingletonInit() {
    _tryStartGamePlayTime = 0;
    _tryStartGuideTime = 0;
}

void AppPlayMgr::TryStartGamePlay() {
    ++_tryStartGamePlayTime;
    Framework::Log::Error(std::to_string(_tryStartGamePlayTime));
    if (_tryStartGamePlayTime > 1) {
        _tryStartGamePlayTime = 0;
        StartGame();
    }
}

void AppPlayMgr::StartGame() {
    ++m_gameStarts;
    // The main music starts with play.
    AudioMgr::Bgm_1(true, -1);
}

void AppPlayMgr::OnProcedureInitDone() {
    AppData::LoadAppDatas();
}

void AppPlayMgr::CloseProcedureSplashWindow() {
    Framework::UI::UIManager::CloseAndDestroyUIWindow<CompanyLogoWindow>(true, nullptr, {});
}

void AppPlayMgr::OnTableConfigPreReadFinish() {
    AudioMgr::ApplyAudioNames();
    AdMgr::Instance()->InitAd();
    AppData::OnTablePreReadDone();
}

void AppPlayMgr::OnTableConfigDelayLoadFinish() {
    AppData::OnTableDelayReadDone();
}

void AppPlayMgr::FreshMoneyPool() {
    _moneyMaxPool = 20000;
    const int64_t localMs = Engine::WallClock::LocalNowMilliseconds();
    constexpr int64_t kDayMs = 86400000;
    const int64_t sinceMidnightMs = ((localMs % kDayMs) + kDayMs) % kDayMs;
    const double minutes = static_cast<double>(sinceMidnightMs) / 60000.0;
    // The step is 0.01 in single precision, as the pool has always been counted.
    if (minutes > 1) _moneyMaxPool = 20000 - minutes * 900 * static_cast<double>(0.01f);
    auto* record = AppComponent::AppBoot::DataRecord();
    record->SetString("MoneyTimer",
                      AppComponent::AppBoot::Time()->GetLocalTimeStampSecondsString());
    record->SetFloat("MoneyPool", static_cast<float>(_moneyMaxPool));
}

}  // namespace Pellimorne::App
