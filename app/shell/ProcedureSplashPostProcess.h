#pragma once

#include "app/shell/ProcedureBase.h"

namespace Pellimorne::App {

// Notes whether this is the app's first start, then moves on at the next update.
class ProcedureSplashPostProcess : public ProcedureBase {
    PELLI_TYPE(ProcedureSplashPostProcess, "Pellimorne.App.ProcedureSplashPostProcess")
public:
    static constexpr const char* kRunAppBeforeKey = "RUNAPPBEFORE";
    static constexpr const char* kIsFirstTimeRunningPath = "App.IsFirstTimeRunning";

protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;
    void OnUpdate(ProcedureOwner* procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    bool m_isFirstTimeRunningApp = false;
};

}  // namespace Pellimorne::App
