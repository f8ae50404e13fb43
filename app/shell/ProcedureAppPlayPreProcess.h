#pragma once

#include <cstdint>
#include <string>

#include "app/shell/ProcedureBase.h"

namespace Engine {
class Finger;
}

namespace Pellimorne::App {

// The bookkeeping of every start: defaults in the data record, the remote configuration, the
// new-day check and the play-minute timer; moves on to play at the next update.
class ProcedureAppPlayPreProcess : public ProcedureBase {
    PELLI_TYPE(ProcedureAppPlayPreProcess, "Pellimorne.App.ProcedureAppPlayPreProcess")
public:
    static constexpr const char* kIsNewDayKey = "IS_NEW_DAY";
    static constexpr uint32_t kShopRefreshSeconds = 10800;

    // Today's local date at midnight as seconds since 1970-01-01 00:00, both read as local dates,
    // in decimal.
    static std::string TodayNumber();

    // The play-minute step; count is the timer's firing count (0 for the step at entering).
    void GameTimeStep(int32_t count);

protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;
    void OnUpdate(ProcedureOwner* procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnDestroy(ProcedureOwner* procedureOwner) override;

private:
    void RecordPlayTime(int32_t count);
    void ShopRefresh(int32_t count);
    void OnFingerDown(Engine::Finger* finger);

    int32_t _gameTimeId = 0;
    bool _hasTouchDown = false;
    bool _isMidnightPass = false;
    bool m_fingerSubscribed = false;
};

}  // namespace Pellimorne::App
