/*
 * Prepares the stored data for a run and then keeps a once-a-minute step going for as long as the
 * procedure object exists. Entering writes the defaults, settles whether this is a new day, runs
 * the step once with count 0 and posts the timer; the first update then moves on to play. The
 * timer and the touch handler outlive that change of state, because minutes are counted during
 * play, and are released only in OnDestroy. The stored day number links the two halves: entering
 * writes it, and the minute step compares against it to notice midnight.
 */
#include "app/shell/ProcedureAppPlayPreProcess.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/AppHooks.h"
#include "app/shell/CorvelMgr.h"
#include "app/shell/DataNodeComponent.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/ProcedureAppPlayLaunch.h"
#include "app/shell/TimeComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/WallClock.h"
#include "engine/input/TouchInput.h"
#include "framework/core/VariableWrappers.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;

namespace {
constexpr const char* kIsOpenFullModuleKey = "IsOpenFullModule";
constexpr const char* kHasSisterKey = "HasSister_10000";
constexpr const char* kChosedSisterKey = "ChosedSister";
constexpr int32_t kDefaultSister = 10000;
constexpr const char* kUserNamePath = "USERRANKINFO_USERNAME";
constexpr const char* kTodayFirstOpenPath = "App.IsTodayFirstOpen";
constexpr const char* kGameTimeStampKey = "GameTimeStamp";
constexpr const char* kGameTimeTotalKey = "GameTimeTotal";
constexpr const char* kGameTimeTotalTodayKey = "GameTimeTotalToday";
constexpr const char* kShopRefreshKey = "ShopRefreshTimeStamp";
constexpr const char* kShopNextRefreshKey = "ShopNextRefreshTimeStamp";

Engine::Delegate<void(Engine::Finger*)> FingerHandler(
    ProcedureAppPlayPreProcess* self, void (ProcedureAppPlayPreProcess::*fn)(Engine::Finger*)) {
    return Engine::Delegate<void(Engine::Finger*)>(self, fn);
}
}  // namespace

std::string ProcedureAppPlayPreProcess::TodayNumber() {
    constexpr int64_t kDayMs = 86400000;
    const int64_t local = Engine::WallClock::LocalNowMilliseconds();
    // Rounds down where C++ division rounds toward zero: for local = -1 the quotient is 0 and the
    // remainder negative, so the day becomes -1. Later times are unaffected: any moment of
    // 2026-03-02 gives day 20514 and the string 1772409600.
    const int64_t day = local / kDayMs - ((local % kDayMs != 0) && (local < 0));
    return std::to_string(day * 86400);
}

void ProcedureAppPlayPreProcess::OnEnter(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    auto* record = AppBoot::DataRecord();
    // Written on every start, whatever was stored before, unlike the chosen sister below, which
    // gets its default only when the key is missing.
    record->SetBool(kIsOpenFullModuleKey, false);
    record->SetBool(kHasSisterKey, true);
    if (!record->HasKey(kChosedSisterKey)) record->SetInt(kChosedSisterKey, kDefaultSister);
    AppBoot::DataNode()->SetData<Framework::VarString>(kUserNamePath, std::string());

    // The result is not needed; the call is there to bring the singleton up during this step.
    CorvelMgr::Instance();

    _isMidnightPass = false;
    const std::string today = TodayNumber();
    // A missing key reads as an empty string, which no day number equals, so the very first start
    // also counts as a new day.
    if (record->GetString(kIsNewDayKey, "") != today) {
        record->SetString(kIsNewDayKey, today);
        AppBoot::DataNode()->SetData<Framework::VarBool>(kTodayFirstOpenPath, true);
        if (CoreDataController* core = AppData::CoreData()) core->TodayIsNewDayFirstLogin();
    } else {
        AppBoot::DataNode()->SetData<Framework::VarBool>(kTodayFirstOpenPath, false);
    }

    // Must come after the day number is stored. On a new day the step would otherwise find
    // yesterday's number, take it for a passed midnight and send a login request.
    GameTimeStep(0);
    _gameTimeId = AppBoot::Timer()->Post2Scale(AppComponent::TimerComponent::TimerCallback(
                                                   this, &ProcedureAppPlayPreProcess::GameTimeStep),
                                               60, -1);

    _hasTouchDown = false;
    // The flag keeps a second entering from adding the handler twice and tells OnDestroy whether
    // there is one to remove.
    if (!m_fingerSubscribed) {
        Engine::TouchInput::OnFingerDown() +=
            FingerHandler(this, &ProcedureAppPlayPreProcess::OnFingerDown);
        m_fingerSubscribed = true;
    }
}

void ProcedureAppPlayPreProcess::OnUpdate(ProcedureOwner* procedureOwner, float elapseSeconds,
                                          float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureAppPlayLaunch>(procedureOwner);
}

void ProcedureAppPlayPreProcess::OnDestroy(ProcedureOwner* procedureOwner) {
    ProcedureBase::OnDestroy(procedureOwner);
    // The timer component can already be gone when the procedure is destroyed at shutdown.
    if (AppBoot::Timer() != nullptr) AppBoot::Timer()->Cancel(_gameTimeId);
    if (m_fingerSubscribed) {
        // Removal works by building an equal delegate from the same object and method, so this
        // must match the one added in OnEnter.
        Engine::TouchInput::OnFingerDown() -=
            FingerHandler(this, &ProcedureAppPlayPreProcess::OnFingerDown);
        m_fingerSubscribed = false;
    }
}

void ProcedureAppPlayPreProcess::OnFingerDown(Engine::Finger*) {
    _hasTouchDown = true;
}

void ProcedureAppPlayPreProcess::GameTimeStep(int32_t count) {
    RecordPlayTime(count);
    ShopRefresh(count);
    // One save after both parts, so a minute's play time and a shop refresh are written together.
    AppBoot::DataRecord()->Save();
}

void ProcedureAppPlayPreProcess::RecordPlayTime(int32_t count) {
    auto* record = AppBoot::DataRecord();
    record->SetString(kGameTimeStampKey, AppBoot::Time()->GetLocalTimeStampSecondsString());
    if (!record->HasKey(kGameTimeTotalKey))
        record->SetInt(kGameTimeTotalKey, 0);
    else if (count > 0)
        record->SetInt(kGameTimeTotalKey, record->GetInt(kGameTimeTotalKey) + 1);

    // A missing key starts at count, so the step at entering creates it as 0; after that each
    // timer firing adds one minute.
    if (!record->HasKey(kGameTimeTotalTodayKey)) {
        record->SetInt(kGameTimeTotalTodayKey, count);
    } else if (count > 0) {
        record->SetInt(kGameTimeTotalTodayKey, record->GetInt(kGameTimeTotalTodayKey) + 1);
    }

    // The touch flag is cleared as it is used, so a minute is uploaded only if a finger went down
    // since the last upload. The step at entering uploads nothing, as no minute has passed yet.
    if (count > 0 && _hasTouchDown) {
        _hasTouchDown = false;
        AppHooks::Net()->GameRankUploadPlayTime(60);
    }

    // The stored day is not changed here, so after midnight the comparison below would differ on
    // every firing; this flag limits the request to one per entering.
    if (_isMidnightPass) return;
    if (TodayNumber() != record->GetString(kIsNewDayKey, "")) {
        _isMidnightPass = true;
        AppHooks::Net()->SendLoginVisitorRequest(nullptr, nullptr);
    }
}

void ProcedureAppPlayPreProcess::ShopRefresh(int32_t count) {
    // Lets through counts 0, 5, 10 and so on, so entering checks the shop at once and the timer
    // every fifth minute.
    if (count % 5 != 0) return;
    auto* record = AppBoot::DataRecord();
    auto* time = AppBoot::Time();
    const std::string last = record->GetString(kShopRefreshKey, "");
    const uint32_t now = time->GetTimeFromStampSecond(time->GetLocalTimeStampSecondsString());
    // Unsigned, as the stamps always were: a stamp from a clock set later than now counts as
    // long past.
    if (!last.empty() && now - time->GetTimeFromStampSecond(last) < kShopRefreshSeconds) return;
    // Reached with no stamp yet or once 10800 seconds have gone by on the wall clock, so time
    // spent in the background counts too.
    record->SetString(kShopRefreshKey, std::to_string(now));
    // Widened to 64 bits before adding, so a stamp near the top of the 32-bit range does not wrap
    // to a small number.
    record->SetString(kShopNextRefreshKey,
                      std::to_string(static_cast<uint64_t>(now) + kShopRefreshSeconds));
}

}  // namespace Pellimorne::App
