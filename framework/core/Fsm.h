/*
 * Implements a state machine that keeps one state per type, with named data beside them. Create
 * takes a machine from the reference pool and initialises its states; Start enters the first one,
 * Update ticks the current one, and ChangeState leaves it and enters another. Shutdown releases
 * the machine to the pool, where Clear ends the states and empties the object for its next use.
 * States ask for a change through the FsmState helpers at the end, which forward to the machine.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/FsmBase.h"
#include "framework/core/FsmState.h"
#include "framework/core/IFsm.h"
#include "framework/core/IReference.h"
#include "framework/core/PellimorneFrameworkException.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework::Fsm {

// A state machine owned by a T. Machines come from the reference pool; Shutdown returns one.
template <class T>
class Fsm : public FsmBase, public IFsm<T>, public IReference {
public:
    using States = std::vector<std::unique_ptr<FsmState<T>>>;

    // A machine (not yet running) holding the given states; each state's OnInit runs as it is
    // added.
    static Fsm* Create(std::string_view name, T* owner, States states) {
        // Both checks come before Acquire, so a failure here leaves nothing to hand back.
        if (owner == nullptr) throw PellimorneFrameworkException("FSM owner is invalid.");
        if (states.empty()) throw PellimorneFrameworkException("FSM states is invalid.");
        Fsm* fsm = ReferencePool::Acquire<Fsm>();
        fsm->SetName(name);
        fsm->m_Owner = owner;
        fsm->m_IsDestroyed = false;
        // Raised here and again in Clear, so a holder that noted the number can tell that the
        // pooled object has since been reset or reused.
        ++fsm->m_Generation;
        try {
            for (auto& state : states) {
                if (!state) throw PellimorneFrameworkException("FSM states is invalid.");
                const Engine::TypeInfo* type = &state->GetTypeInfo();
                // The type is the lookup key, so a second state of the same class would be
                // unreachable and is refused.
                if (fsm->Find(type) != nullptr) {
                    throw PellimorneFrameworkException(
                        Utility::Text::Format("FSM '{0}' state '{1}' is already exist.",
                                              fsm->FullName(), type->fullName));
                }
                // Added before its OnInit runs, so OnInit can find this state and the earlier
                // ones, but not those still to come.
                fsm->m_States.push_back({type, std::move(state)});
                fsm->m_States.back().second->OnInit(fsm);
            }
        } catch (...) {
            // Release clears the machine, so states already added get OnDestroy, including one
            // whose OnInit threw. None has been entered, so there is no OnLeave.
            ReferencePool::Release(fsm);
            throw;
        }
        return fsm;
    }

    using IFsm<T>::Start;
    using IFsm<T>::HasState;
    using IFsm<T>::GetState;
    using IFsm<T>::GetData;
    using IFsm<T>::SetData;
    using IFsm<T>::ChangeState;

    const std::string& Name() const override { return FsmBase::Name(); }
    std::string FullName() const override { return FsmBase::FullName(); }
    T* Owner() const override { return m_Owner; }
    const Engine::TypeInfo* OwnerType() const override { return &T::StaticType(); }
    int32_t FsmStateCount() const override { return static_cast<int32_t>(m_States.size()); }
    bool IsRunning() const override { return m_CurrentState != nullptr; }
    bool IsDestroyed() const override { return m_IsDestroyed; }
    FsmState<T>* CurrentState() const override { return m_CurrentState; }
    FsmState<T>* LastState() const override { return m_LastState; }
    float CurrentStateTime() const override { return m_CurrentStateTime; }
    std::string_view CurrentStateName() const override {
        // Empty before Start and after Clear.
        return m_CurrentState ? m_CurrentState->GetTypeInfo().fullName : std::string_view();
    }

    void Start(const Engine::TypeInfo* stateType) override {
        if (IsRunning()) throw PellimorneFrameworkException("FSM is running, can not start again.");
        if (stateType == nullptr) throw PellimorneFrameworkException("State type is invalid.");
        FsmState<T>* state = Find(stateType);
        if (state == nullptr) {
            throw PellimorneFrameworkException(
                Utility::Text::Format("FSM '{0}' can not start state '{1}' which is not exist.",
                                      FullName(), stateType->fullName));
        }
        m_CurrentStateTime = 0;
        // Set before OnEnter, so the state sees itself as current and may already call ChangeState
        // from there.
        m_CurrentState = state;
        m_CurrentState->OnEnter(this);
    }

    bool HasState(const Engine::TypeInfo* stateType) const override {
        if (stateType == nullptr) throw PellimorneFrameworkException("State type is invalid.");
        return Find(stateType) != nullptr;
    }

    // An unknown type gives null, while a null type throws.
    FsmState<T>* GetState(const Engine::TypeInfo* stateType) const override {
        if (stateType == nullptr) throw PellimorneFrameworkException("State type is invalid.");
        return Find(stateType);
    }

    std::vector<FsmState<T>*> GetAllStates() const override {
        std::vector<FsmState<T>*> out;
        GetAllStates(&out);
        return out;
    }

    void GetAllStates(std::vector<FsmState<T>*>* results) const override {
        if (results == nullptr) throw PellimorneFrameworkException("Results is invalid.");
        // Earlier contents of the caller's vector are dropped; the pointers put in stay owned by
        // the machine.
        results->clear();
        for (const auto& s : m_States) results->push_back(s.second.get());
    }

    bool HasData(std::string_view name) const override {
        CheckDataName(name);
        return m_Datas.find(std::string(name)) != m_Datas.end();
    }

    // The result is borrowed: it is valid until the entry is replaced or removed, or the machine
    // is cleared.
    Variable<>* GetData(std::string_view name) const override {
        CheckDataName(name);
        auto it = m_Datas.find(std::string(name));
        return it == m_Datas.end() ? nullptr : it->second.get();
    }

    void SetData(std::string_view name, std::unique_ptr<Variable<>> data) override {
        CheckDataName(name);
        // Replaces and destroys an earlier value of that name. A null value is stored as an entry,
        // so HasData is then true while GetData gives null.
        m_Datas[std::string(name)] = std::move(data);
    }

    bool RemoveData(std::string_view name) override {
        CheckDataName(name);
        return m_Datas.erase(std::string(name)) > 0;
    }

    // All checks come before OnLeave, so a refused change leaves the current state untouched.
    // Changing to the current state's own type is allowed and runs its OnLeave and OnEnter again.
    void ChangeState(const Engine::TypeInfo* stateType) override {
        if (m_CurrentState == nullptr)
            throw PellimorneFrameworkException("Current state is invalid.");
        if (stateType == nullptr) throw PellimorneFrameworkException("State type is invalid.");
        FsmState<T>* state = Find(stateType);
        if (state == nullptr) {
            throw PellimorneFrameworkException(
                Utility::Text::Format("FSM '{0}' can not change state to '{1}' which is not exist.",
                                      FullName(), stateType->fullName));
        }
        // The old state is still current and its time not yet reset while it leaves.
        m_CurrentState->OnLeave(this, false);
        m_CurrentStateTime = 0;
        m_LastState = m_CurrentState;
        m_CurrentState = state;
        m_CurrentState->OnEnter(this);
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (m_CurrentState == nullptr) return;
        // Added before OnUpdate, so a state's first update already sees one tick of time: entered
        // at 0 with ticks of 0.5, it reads 0.5 and then 1.0. The time uses the first, scaled
        // value.
        m_CurrentStateTime += elapseSeconds;
        // Kept last: the state may change the machine in this call, and the new state then gets
        // its first update on the next tick.
        m_CurrentState->OnUpdate(this, elapseSeconds, realElapseSeconds);
    }

    // Back to the reference pool, which calls Clear().
    void Shutdown() override { ReferencePool::Release(this); }

    // Leaves the current state (as a shutdown), destroys every state in order and resets the
    // machine.
    void Clear() override {
        // The callbacks run before the fields are reset, so states can still use the owner, the
        // data and each other while they end.
        if (m_CurrentState != nullptr) m_CurrentState->OnLeave(this, true);
        for (auto& s : m_States) s.second->OnDestroy(this);
        SetName({});
        m_Owner = nullptr;
        m_States.clear();
        m_Datas.clear();
        m_CurrentState = nullptr;
        m_LastState = nullptr;
        m_CurrentStateTime = 0;
        m_IsDestroyed = true;
        ++m_Generation;
    }

private:
    // Compares type addresses, not names; null when no state has that type.
    FsmState<T>* Find(const Engine::TypeInfo* type) const {
        for (const auto& s : m_States)
            if (s.first == type) return s.second.get();
        return nullptr;
    }

    static void CheckDataName(std::string_view name) {
        if (name.empty()) throw PellimorneFrameworkException("Data name is invalid.");
    }

    T* m_Owner = nullptr;
    // A vector keeps the order of addition, which OnInit and OnDestroy follow. The states live on
    // the heap, so pointers to them survive its growth.
    std::vector<std::pair<const Engine::TypeInfo*, std::unique_ptr<FsmState<T>>>> m_States;
    std::unordered_map<std::string, std::unique_ptr<Variable<>>> m_Datas;
    FsmState<T>* m_CurrentState = nullptr;
    // Borrowed from m_States, as is m_CurrentState; null until the first change of state.
    FsmState<T>* m_LastState = nullptr;
    float m_CurrentStateTime = 0;
    // True until Create sets the machine up, and again after Clear.
    bool m_IsDestroyed = true;
};

// Defined here because the helpers need the complete Fsm class. A type not derived from
// FsmState<T> is rejected at compile time.
template <class T>
template <class TState>
void FsmState<T>::ChangeState(IFsm<T>* fsm) {
    static_assert(std::is_base_of_v<FsmState<T>, TState>, "State type is invalid.");
    ChangeState(fsm, &TState::StaticType());
}

template <class T>
void FsmState<T>::ChangeState(IFsm<T>* fsm, const Engine::TypeInfo* stateType) {
    // The cast gives null for a null pointer as well as for another IFsm implementation, so both
    // end in the same exception.
    auto* machine = dynamic_cast<Fsm<T>*>(fsm);
    if (machine == nullptr) throw PellimorneFrameworkException("FSM is invalid.");
    if (stateType == nullptr) throw PellimorneFrameworkException("State type is invalid.");
    machine->ChangeState(stateType);
}

}  // namespace Pellimorne::Framework::Fsm
