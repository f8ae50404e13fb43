#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "app/shell/ProcedureBase.h"

namespace Pellimorne::Framework::UI {
class UIWindowBase;
}

namespace Pellimorne::App {

// Loads the app's records and opens the logo window; moves on once the window has opened and
// shown itself for half a second of real time.
class ProcedureSplash : public ProcedureBase {
    PELLI_TYPE(ProcedureSplash, "Pellimorne.App.ProcedureSplash")
protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;

private:
    void OnCompanyLogoWindowOpened(Framework::UI::UIWindowBase* ui,
                                   const std::vector<std::any>& objs);
    void OnCompanyLogoSelfAnimFinish();
    void LogoTimeFinish(int32_t count);
    void TryGotoNextProcedure();

    float m_logoShowTime = 0.5f;
    int32_t m_tryGotoNextProcedureTimes = 0;
};

}  // namespace Pellimorne::App
