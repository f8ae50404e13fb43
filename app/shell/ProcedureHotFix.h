#pragma once

#include <string>

#include "app/shell/ProcedureBase.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Pellimorne::App {

class CheckVersionWindow;
class CompanyLogoWindow;

// Hands on to the table procedure one frame after entering and loads the main scene, reporting
// its progress on the window that is showing (the version window, else the logo window).
class ProcedureHotFix : public ProcedureBase {
    PELLI_TYPE(ProcedureHotFix, "Pellimorne.App.ProcedureHotFix")
protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;

private:
    Engine::Routine LoadMainScene();
    void SetProgress(float progress);
    void SetMessage(const std::string& msg);

    Engine::Ref<CheckVersionWindow> m_cvWindow;
    Engine::Ref<CompanyLogoWindow> m_cpWindow;
};

}  // namespace Pellimorne::App
