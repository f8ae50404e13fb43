/*
 * Puts typed templates in front of virtual calls, so an implementation handles only run-time
 * types. For states, a template passes the address of the class's type info to the virtual method
 * of the same name. Start comes first: changing state on a machine that has no current state
 * throws.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/TypeInfo.h"
#include "framework/core/FsmState.h"
#include "framework/core/Variable.h"

namespace Pellimorne::Framework::Fsm {

// A state machine owned by a T: one instance per state class, one current state, a data store.
template <class T>
class IFsm {
public:
    virtual ~IFsm() = default;

    virtual const std::string& Name() const = 0;
    virtual std::string FullName() const = 0;
    virtual T* Owner() const = 0;
    virtual int32_t FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    virtual FsmState<T>* CurrentState() const = 0;
    virtual FsmState<T>* LastState() const = 0;
    // Counts the elapsed seconds of updates since the current state was entered, and returns to 0
    // on a change.
    virtual float CurrentStateTime() const = 0;

    template <class TState>
    void Start() {
        // Rejects, at compile time, a class that is not a state for this owner type.
        static_assert(std::is_base_of_v<FsmState<T>, TState>, "State type is invalid.");
        Start(&TState::StaticType());
    }
    virtual void Start(const Engine::TypeInfo* stateType) = 0;

    template <class TState>
    bool HasState() const {
        static_assert(std::is_base_of_v<FsmState<T>, TState>, "State type is invalid.");
        return HasState(&TState::StaticType());
    }
    virtual bool HasState(const Engine::TypeInfo* stateType) const = 0;

    template <class TState>
    TState* GetState() const {
        static_assert(std::is_base_of_v<FsmState<T>, TState>, "State type is invalid.");
        // Unchecked, so an implementation must return an instance of exactly the requested class,
        // or null.
        return static_cast<TState*>(GetState(&TState::StaticType()));
    }
    virtual FsmState<T>* GetState(const Engine::TypeInfo* stateType) const = 0;

    virtual std::vector<FsmState<T>*> GetAllStates() const = 0;
    virtual void GetAllStates(std::vector<FsmState<T>*>* results) const = 0;

    virtual bool HasData(std::string_view name) const = 0;
    template <class TData>
    TData* GetData(std::string_view name) const {
        // Checked at run time, because a name says nothing about the class stored under it;
        // another class gives null.
        return dynamic_cast<TData*>(GetData(name));
    }
    virtual Variable<>* GetData(std::string_view name) const = 0;
    template <class TData>
    requires std::is_base_of_v<Variable<>, TData>
    void SetData(std::string_view name, TData data) {
        // The unique_ptr does not meet the constraint above, so the virtual overload takes it,
        // along with ownership.
        SetData(name, std::unique_ptr<Variable<>>(new TData(std::move(data))));
    }
    virtual void SetData(std::string_view name, std::unique_ptr<Variable<>> data) = 0;
    virtual bool RemoveData(std::string_view name) = 0;

    template <class TState>
    void ChangeState() {
        static_assert(std::is_base_of_v<FsmState<T>, TState>, "State type is invalid.");
        ChangeState(&TState::StaticType());
    }
    // Takes effect before it returns, with the leave and enter hooks already run.
    virtual void ChangeState(const Engine::TypeInfo* stateType) = 0;
};

}  // namespace Pellimorne::Framework::Fsm
