#pragma once

#include <utility>
#include <vector>

#include "framework/core/IFsmManager.h"
#include "framework/core/PellimorneFrameworkModule.h"

namespace Pellimorne::Framework::Fsm {

// Keeps every machine and updates them each frame, in the order they were made.
class FsmManager : public PellimorneFrameworkModule, public IFsmManager {
    PELLI_TYPE(FsmManager, "Pellimorne.Framework.Fsm.FsmManager")
public:
    int32_t Priority() const override { return 90; }
    bool NeedUpdate() const override { return true; }
    // Machines made during the pass are first updated next frame; one destroyed during the pass is
    // skipped, even when its pooled object was reused meanwhile.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    using IFsmManager::DestroyFsm;
    using IFsmManager::GetFsm;
    using IFsmManager::HasFsm;

    int32_t Count() const override { return static_cast<int32_t>(m_Fsms.size()); }
    bool HasFsm(const Engine::TypeInfo* ownerType) const override;
    bool HasFsm(const Engine::TypeInfo* ownerType, std::string_view name) const override;
    FsmBase* GetFsm(const Engine::TypeInfo* ownerType) const override;
    FsmBase* GetFsm(const Engine::TypeInfo* ownerType, std::string_view name) const override;
    std::vector<FsmBase*> GetAllFsms() const override;
    void GetAllFsms(std::vector<FsmBase*>* results) const override;
    bool DestroyFsm(const Engine::TypeInfo* ownerType) override;
    bool DestroyFsm(const Engine::TypeInfo* ownerType, std::string_view name) override;
    bool DestroyFsm(FsmBase* fsm) override;

protected:
    void AddFsm(TypeNamePair key, FsmBase* fsm) override;

private:
    std::vector<std::pair<TypeNamePair, FsmBase*>>::const_iterator Find(
        const Engine::TypeInfo* ownerType, std::string_view name) const;

    std::vector<std::pair<TypeNamePair, FsmBase*>> m_Fsms;
    std::vector<std::pair<FsmBase*, uint64_t>> m_TempFsms;
};

}  // namespace Pellimorne::Framework::Fsm
