/*
 * Interface for creating, finding and destroying state machines, with typed templates laid over
 * virtuals that take type info. The templates turn T into &T::StaticType() and forward, so an
 * implementation supplies just the untyped side. CreateFsm holds the main logic here: it checks
 * the key, builds the machine and hands it to the protected AddFsm.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/Fsm.h"
#include "framework/core/FsmBase.h"
#include "framework/core/IFsm.h"
#include "framework/core/PellimorneFrameworkModule.h"
#include "framework/core/TypeNamePair.h"

namespace Pellimorne::Framework::Fsm {

// Every state machine, filed under (owner class, machine name); the forms without a name use the
// empty name.
class IFsmManager {
    PELLI_INTERFACE(IFsmManager, "Pellimorne.Framework.Fsm.IFsmManager")
public:
    virtual ~IFsmManager() = default;

    virtual int32_t Count() const = 0;

    template <class T>
    bool HasFsm(std::string_view name = {}) const {
        return HasFsm(&T::StaticType(), name);
    }
    virtual bool HasFsm(const Engine::TypeInfo* ownerType) const = 0;
    virtual bool HasFsm(const Engine::TypeInfo* ownerType, std::string_view name) const = 0;

    template <class T>
    IFsm<T>* GetFsm(std::string_view name = {}) const {
        // Fsm<T> converts to both FsmBase and IFsm<T>, and dynamic_cast crosses between them at
        // run time. A null lookup result stays null, and a machine that is not an IFsm<T> also
        // gives null.
        return dynamic_cast<IFsm<T>*>(GetFsm(&T::StaticType(), name));
    }
    virtual FsmBase* GetFsm(const Engine::TypeInfo* ownerType) const = 0;
    virtual FsmBase* GetFsm(const Engine::TypeInfo* ownerType, std::string_view name) const = 0;

    virtual std::vector<FsmBase*> GetAllFsms() const = 0;
    virtual void GetAllFsms(std::vector<FsmBase*>* results) const = 0;

    template <class T>
    IFsm<T>* CreateFsm(T* owner, typename Fsm<T>::States states) {
        return CreateFsm<T>({}, owner, std::move(states));
    }
    template <class T>
    IFsm<T>* CreateFsm(std::string_view name, T* owner, typename Fsm<T>::States states) {
        // One key serves the duplicate check, the error text and the filing, so they agree on type
        // and name.
        TypeNamePair key(&T::StaticType(), name);
        if (HasFsm(key.Type(), key.Name()))
            throw PellimorneFrameworkException(
                Utility::Text::Format("Already exist FSM '{0}'.", key.ToString()));
        // Reached only when the key is free, so a refused duplicate builds no machine.
        Fsm<T>* fsm = Fsm<T>::Create(name, owner, std::move(states));
        AddFsm(std::move(key), fsm);
        return fsm;
    }

    template <class T>
    bool DestroyFsm(std::string_view name = {}) {
        return DestroyFsm(&T::StaticType(), name);
    }
    virtual bool DestroyFsm(const Engine::TypeInfo* ownerType) = 0;
    virtual bool DestroyFsm(const Engine::TypeInfo* ownerType, std::string_view name) = 0;
    template <class T>
    bool DestroyFsm(IFsm<T>* fsm) {
        // The cast to FsmBase* selects the untyped overload below; a null fsm is passed on as
        // null.
        return DestroyFsm(dynamic_cast<FsmBase*>(fsm));
    }
    virtual bool DestroyFsm(FsmBase* fsm) = 0;

protected:
    // Files a machine made by CreateFsm.
    virtual void AddFsm(TypeNamePair key, FsmBase* fsm) = 0;
};

}  // namespace Pellimorne::Framework::Fsm
