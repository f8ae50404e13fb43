#pragma once

#include <memory>
#include <string>

#include "framework/core/HeapObjectPool.h"
#include "framework/ui/IInputDispatcher.h"
#include "framework/ui/InputManager.h"

// One input listener registration: the key it listens on, and what it adds at the input hub (and
// on the component that produces the events). Registrations come from the heap object pool of
// their class; RemoveAndRecycle stops one and gives it back.
template <class T = void>
class InputEventRegisterInfo;

template <>
class InputEventRegisterInfo<void>
    : public Pellimorne::Framework::ObjectPool::IHeapObjectInterface {
public:
    std::string eventKey;

    void OnInit() override {}
    void OnPop() override {}
    void OnPush() override {}
    virtual void AddListener() {}
    virtual void RemoveListener() {}
};

template <class T>
class InputEventRegisterInfo : public InputEventRegisterInfo<void> {
public:
    InputEventHandle<T> callBack;

    void AddListener() override { InputManager::AddListener<T>(eventKey, callBack); }
    void RemoveListener() override { InputManager::RemoveListener<T>(eventKey, callBack); }
    void OnPush() override {
        eventKey.clear();
        callBack = nullptr;
    }
};

// Stops a registration and returns it to its pool.
template <class R>
void RemoveAndRecycle(std::unique_ptr<R> info) {
    if (!info) return;
    info->RemoveListener();
    Pellimorne::Framework::ObjectPool::HeapObjectPool<R>::PutObject(std::move(info));
}
