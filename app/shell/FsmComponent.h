/*
 * Gives the app one entry point to the state machine module, with lookups, creation and
 * destruction passed straight on. A machine is addressed by its owner type plus a name that may be
 * left out; the type is given either as a template argument or as a run-time TypeInfo. The
 * machines live in the module, and this class holds only the pointer that Awake fetched and M()
 * checks on each call.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/shell/FrameworkComponent.h"
#include "framework/core/IFsmManager.h"

namespace Pellimorne::AppComponent {

// The app's access to the state machines.
class FsmComponent : public FrameworkComponentOf<FsmComponent> {
    PELLI_TYPE(FsmComponent, "Pellimorne.AppComponent.FsmComponent")
public:
    using FsmBase = Framework::Fsm::FsmBase;

    void Awake() override;

    int32_t Count() const { return M().Count(); }
    template <class T>
    bool HasFsm(std::string_view name = {}) const {
        return M().HasFsm<T>(name);
    }
    // The TypeInfo forms serve callers that know the owner type only at run time; they return the
    // untyped FsmBase where the template forms return IFsm<T>.
    bool HasFsm(const Engine::TypeInfo* ownerType) const { return M().HasFsm(ownerType); }
    bool HasFsm(const Engine::TypeInfo* ownerType, std::string_view name) const {
        return M().HasFsm(ownerType, name);
    }
    template <class T>
    Framework::Fsm::IFsm<T>* GetFsm(std::string_view name = {}) const {
        return M().GetFsm<T>(name);
    }
    FsmBase* GetFsm(const Engine::TypeInfo* ownerType) const { return M().GetFsm(ownerType); }
    FsmBase* GetFsm(const Engine::TypeInfo* ownerType, std::string_view name) const {
        return M().GetFsm(ownerType, name);
    }
    std::vector<FsmBase*> GetAllFsms() const { return M().GetAllFsms(); }
    void GetAllFsms(std::vector<FsmBase*>* results) const { M().GetAllFsms(results); }
    template <class T>
    Framework::Fsm::IFsm<T>* CreateFsm(T* owner, typename Framework::Fsm::Fsm<T>::States states) {
        // states arrives by value and is moved on, so this wrapper adds no further copy of the
        // state list. A caller that no longer needs its own list can move it in too.
        return M().CreateFsm<T>(owner, std::move(states));
    }
    template <class T>
    Framework::Fsm::IFsm<T>* CreateFsm(std::string_view name, T* owner,
                                       typename Framework::Fsm::Fsm<T>::States states) {
        return M().CreateFsm<T>(name, owner, std::move(states));
    }
    template <class T>
    bool DestroyFsm(std::string_view name = {}) {
        return M().DestroyFsm<T>(name);
    }
    bool DestroyFsm(const Engine::TypeInfo* ownerType) { return M().DestroyFsm(ownerType); }
    bool DestroyFsm(const Engine::TypeInfo* ownerType, std::string_view name) {
        return M().DestroyFsm(ownerType, name);
    }
    bool DestroyFsm(FsmBase* fsm) { return M().DestroyFsm(fsm); }

private:
    static constexpr const char* kMissing = "FSM manager is invalid.";
    // Awake already raises for a missing module; this check covers a wrapper that is used without
    // a completed Awake.
    Framework::Fsm::IFsmManager& M() const { return Require(m_FsmManager, kMissing); }

    Framework::Fsm::IFsmManager* m_FsmManager = nullptr;
};

}  // namespace Pellimorne::AppComponent
