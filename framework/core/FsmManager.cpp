/*
 * Files machines in a flat list keyed by owner type and name, and updates them in list order.
 * Lookups and destruction by key share one linear search, which throws on a null owner type. The
 * list holds plain pointers: destroying a machine here means calling its Shutdown and dropping its
 * entry, not deleting it. Machine hooks can call back into the manager and change the list, so
 * Update and Shutdown both walk a copy.
 */
#include "framework/core/FsmManager.h"

namespace Pellimorne::Framework::Fsm {

namespace {
void CheckOwner(const Engine::TypeInfo* ownerType) {
    if (ownerType == nullptr) throw PellimorneFrameworkException("Owner type is invalid.");
}
}  // namespace

std::vector<std::pair<TypeNamePair, FsmBase*>>::const_iterator FsmManager::Find(
    const Engine::TypeInfo* ownerType, std::string_view name) const {
    CheckOwner(ownerType);
    TypeNamePair key(ownerType, name);
    for (auto it = m_Fsms.begin(); it != m_Fsms.end(); ++it)
        if (it->first == key) return it;
    return m_Fsms.end();
}

bool FsmManager::HasFsm(const Engine::TypeInfo* ownerType) const {
    return HasFsm(ownerType, {});
}
bool FsmManager::HasFsm(const Engine::TypeInfo* ownerType, std::string_view name) const {
    return Find(ownerType, name) != m_Fsms.end();
}

FsmBase* FsmManager::GetFsm(const Engine::TypeInfo* ownerType) const {
    return GetFsm(ownerType, {});
}
FsmBase* FsmManager::GetFsm(const Engine::TypeInfo* ownerType, std::string_view name) const {
    auto it = Find(ownerType, name);
    return it == m_Fsms.end() ? nullptr : it->second;
}

std::vector<FsmBase*> FsmManager::GetAllFsms() const {
    std::vector<FsmBase*> out;
    GetAllFsms(&out);
    return out;
}

void FsmManager::GetAllFsms(std::vector<FsmBase*>* results) const {
    if (results == nullptr) throw PellimorneFrameworkException("Results is invalid.");
    results->clear();
    for (const auto& entry : m_Fsms) results->push_back(entry.second);
}

void FsmManager::AddFsm(TypeNamePair key, FsmBase* fsm) {
    m_Fsms.emplace_back(std::move(key), fsm);
}

bool FsmManager::DestroyFsm(const Engine::TypeInfo* ownerType) {
    return DestroyFsm(ownerType, {});
}

bool FsmManager::DestroyFsm(const Engine::TypeInfo* ownerType, std::string_view name) {
    auto it = Find(ownerType, name);
    if (it == m_Fsms.end()) return false;
    // Taken out of the iterator first, because an entry added or removed during Shutdown would
    // invalidate it.
    FsmBase* fsm = it->second;
    fsm->Shutdown();
    // The machine's hooks may have changed the list meanwhile.
    std::erase_if(m_Fsms, [fsm](const auto& entry) { return entry.second == fsm; });
    return true;
}

bool FsmManager::DestroyFsm(FsmBase* fsm) {
    if (fsm == nullptr) throw PellimorneFrameworkException("FSM is invalid.");
    return DestroyFsm(fsm->OwnerType(), fsm->Name());
}

void FsmManager::Update(float elapseSeconds, float realElapseSeconds) {
    m_TempFsms.clear();
    if (m_Fsms.empty()) return;
    // Pairs each pointer with its generation at the start of the pass. If that was 5, destroying
    // and remaking the object moves it past 5, and the pair no longer matches.
    for (const auto& entry : m_Fsms)
        m_TempFsms.emplace_back(entry.second, entry.second->Generation());
    for (const auto& [fsm, generation] : m_TempFsms) {
        // The first test catches an object destroyed and left idle, the second one already reused.
        // Both read the object after its destruction, so they depend on pooled machines staying in
        // memory.
        if (fsm->IsDestroyed() || fsm->Generation() != generation) continue;
        fsm->Update(elapseSeconds, realElapseSeconds);
    }
}

void FsmManager::Shutdown() {
    const std::vector<std::pair<TypeNamePair, FsmBase*>> fsms = m_Fsms;
    for (const auto& entry : fsms) entry.second->Shutdown();
    // Cleared only after the loop, so hooks run by Shutdown can still look machines up.
    m_Fsms.clear();
    m_TempFsms.clear();
}

}  // namespace Pellimorne::Framework::Fsm
