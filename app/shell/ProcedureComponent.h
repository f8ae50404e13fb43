/*
 * Gives app code one place to start the procedure machine and to ask which procedures it has and
 * which is current. Queries pass through M(), so they depend on the module pointer that Awake
 * fetches.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/shell/FrameworkComponent.h"
#include "framework/core/IProcedureManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the procedure machine that carries the start-up.
class ProcedureComponent : public FrameworkComponentOf<ProcedureComponent> {
    PELLI_TYPE(ProcedureComponent, "Pellimorne.AppComponent.ProcedureComponent")
public:
    using ProcedureBase = Framework::Procedure::ProcedureBase;

    void Awake() override;

    ProcedureBase* CurrentProcedure() const { return M().CurrentProcedure(); }
    // Stays what Start was given while CurrentProcedure changes with the machine; null before
    // Start.
    ProcedureBase* EntranceProcedure() const { return m_EntranceProcedure; }
    template <class T>
    bool HasProcedure() const {
        return M().HasProcedure<T>();
    }
    template <class T>
    T* GetProcedure() const {
        return M().GetProcedure<T>();
    }

    // Gives the procedures to the machine and enters the entrance procedure.
    void Start(std::vector<std::unique_ptr<ProcedureBase>> procedures,
               ProcedureBase* entranceProcedure);

private:
    static constexpr const char* kMissing = "Procedure manager is invalid.";
    // Require receives the pointer with the same text that Awake uses for a missing module.
    Framework::Procedure::IProcedureManager& M() const {
        return Require(m_ProcedureManager, kMissing);
    }

    Framework::Procedure::IProcedureManager* m_ProcedureManager = nullptr;
    // A plain pointer that owns nothing: ownership of the procedures goes through Start's vector.
    ProcedureBase* m_EntranceProcedure = nullptr;
};

}  // namespace Pellimorne::AppComponent
