#pragma once

#include <any>

#include "app/shell/ProcedureBase.h"
#include "framework/core/AppEventArgs.h"

namespace Pellimorne::App {

// Loads the tables; moves on when the pre-read tables are in. The delayed tables follow while
// the game runs.
class ProcedureLoadTableConfig : public ProcedureBase {
    PELLI_TYPE(ProcedureLoadTableConfig, "Pellimorne.App.ProcedureLoadTableConfig")
protected:
    void OnEnter(ProcedureOwner* procedureOwner) override;
    void OnDestroy(ProcedureOwner* procedureOwner) override;

private:
    void OnTableConfigPreLoadFinish(const std::any& sender, Framework::Event::AppEventArgs* e);
    void OnTableConfigDelayLoadFinish(const std::any& sender, Framework::Event::AppEventArgs* e);
};

}  // namespace Pellimorne::App
