#pragma once

#include "engine/TypeInfo.h"

namespace Pellimorne::Framework::Fsm {

template <class T>
class IFsm;
template <class T>
class Fsm;

// A state of a machine owned by a T. Each state class declares its names with PELLI_TYPE; the
// machine holds one instance per state class.
template <class T>
class FsmState {
    PELLI_TYPE_ROOT(FsmState, "Pellimorne.Framework.Fsm.FsmState")
public:
    virtual ~FsmState() = default;

protected:
    friend class Fsm<T>;

    virtual void OnInit(IFsm<T>* /*fsm*/) {}
    virtual void OnEnter(IFsm<T>* /*fsm*/) {}
    virtual void OnUpdate(IFsm<T>* /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(IFsm<T>* /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(IFsm<T>* /*fsm*/) {}

    // Changes the given machine to another state (defined in Fsm.h).
    template <class TState>
    void ChangeState(IFsm<T>* fsm);
    void ChangeState(IFsm<T>* fsm, const Engine::TypeInfo* stateType);
};

}  // namespace Pellimorne::Framework::Fsm
