/*
 * Interface for starting the procedures and looking them up, with templates that turn T into its
 * type info and forward to the virtuals. Initialize has to come first, as it brings in the state
 * machine manager and the procedures. StartProcedure then names the procedure to start by its
 * type.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/core/IFsmManager.h"
#include "framework/core/PellimorneFrameworkModule.h"
#include "framework/core/ProcedureBase.h"

namespace Pellimorne::Framework::Procedure {

// The app's start-up chain: one state machine whose states are the procedures. Every operation
// before Initialize throws "You must initialize procedure first.".
class IProcedureManager {
    PELLI_INTERFACE(IProcedureManager, "Pellimorne.Framework.Procedure.IProcedureManager")
public:
    virtual ~IProcedureManager() = default;

    virtual ProcedureBase* CurrentProcedure() const = 0;
    virtual const Engine::TypeInfo* EntranceProcedureType() const = 0;
    virtual float CurrentProcedureTime() const = 0;
    // The unique_ptr vector is taken by value, so the caller gives up ownership of the procedures.
    virtual void Initialize(Fsm::IFsmManager* fsmManager,
                            std::vector<std::unique_ptr<ProcedureBase>> procedures) = 0;

    template <class T>
    void StartProcedure() {
        StartProcedure(&T::StaticType());
    }
    virtual void StartProcedure(const Engine::TypeInfo* procedureType) = 0;

    template <class T>
    bool HasProcedure() const {
        return HasProcedure(&T::StaticType());
    }
    virtual bool HasProcedure(const Engine::TypeInfo* procedureType) const = 0;

    template <class T>
    T* GetProcedure() const {
        // static_cast makes no run-time check, so the virtual must return either null or an object
        // that really is a T.
        return static_cast<T*>(GetProcedure(&T::StaticType()));
    }
    virtual ProcedureBase* GetProcedure(const Engine::TypeInfo* procedureType) const = 0;
};

}  // namespace Pellimorne::Framework::Procedure
