/*
 * Keeps the framework's modules in one shared state, makes them on demand and drives their updates
 * and shutdown. A request by interface is turned into a class name, looked up in the type registry
 * and answered with the existing module or a new one slotted in by priority. Shutdown moves the
 * modules aside and closes the run. The next module made opens a new run, whose number tells
 * cached pointers to look again.
 */
#include "framework/core/FrameworkBoot.h"

#include <memory>

#include "framework/core/Log.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

namespace {

using Registry = Engine::TypeRegistry<PellimorneFrameworkModule>;

// modules owns the live modules; updateModules borrows those that want ticks. Both run from
// highest to lowest priority.
struct BootState {
    std::vector<std::unique_ptr<PellimorneFrameworkModule>> modules;
    std::vector<PellimorneFrameworkModule*> updateModules;
    // Shut-down modules are kept: the cached properties and the callers still name them.
    std::vector<std::unique_ptr<PellimorneFrameworkModule>> retired;
    uint64_t run = 0;
    bool runOpen = false;
};

// Allocated once and not deleted, so modules stay reachable while other statics are destroyed at
// exit.
BootState& S() {
    static BootState& state = *new BootState();
    return state;
}

const Registry::Entry* FindByFullName(std::string_view fullName) {
    for (const auto& entry : Registry::Instance().Entries())
        if (entry.type->fullName == fullName) return &entry;
    return nullptr;
}

// Before the first module of strictly lower priority, so equal priorities keep creation order.
template <class List, class Item, class PriorityOf>
void InsertByPriority(List& list, Item item, int32_t priority, PriorityOf priorityOf) {
    // Into priorities 70, 20, 9 a new 60 goes before 20, and a new 9 goes to the end.
    auto it = list.begin();
    while (it != list.end() && priorityOf(*it) >= priority) ++it;
    list.insert(it, std::move(item));
}

}  // namespace

PellimorneFrameworkModule* FrameworkBoot::GetModule(const Engine::TypeInfo& interfaceType,
                                                    bool isInterface) {
    const std::string_view fullName = interfaceType.fullName;
    // This check and the next only log; the lookup still goes on.
    if (!isInterface) Log::Error("You must get module by interface, but '{0}' is not.", fullName);
    if (!fullName.starts_with("Pellimorne.Framework."))
        Log::Error("You must get a Pellimorne Framework module, but '{0}' is not.", fullName);

    const std::string_view simpleName = interfaceType.name;
    std::string_view nameSpace = fullName;
    // The extra 1 drops the dot: "Pellimorne.Framework.Event.IEventManager" leaves
    // "Pellimorne.Framework.Event".
    if (nameSpace.size() > simpleName.size()) nameSpace.remove_suffix(simpleName.size() + 1);
    // Drops the first letter of the simple name, whatever it is, so IEventManager gives
    // EventManager. The empty case is kept apart because substr(1) on an empty view throws.
    const std::string moduleName = Utility::Text::Format(
        "{0}.{1}", nameSpace, simpleName.empty() ? simpleName : simpleName.substr(1));
    const Registry::Entry* entry = FindByFullName(moduleName);
    if (entry == nullptr) {
        Log::Error("Can not find Pellimorne Framework module type '{0}'.", moduleName);
        return nullptr;
    }
    return GetModule(entry->type);
}

PellimorneFrameworkModule* FrameworkBoot::GetModule(const Engine::TypeInfo* moduleType) {
    for (const auto& module : S().modules)
        if (&module->GetTypeInfo() == moduleType) return module.get();
    return CreateModule(moduleType);
}

PellimorneFrameworkModule* FrameworkBoot::CreateModule(const Engine::TypeInfo* moduleType) {
    const Registry::Entry* entry = nullptr;
    for (const auto& e : Registry::Instance().Entries())
        if (e.type == moduleType) entry = &e;
    if (entry == nullptr) return nullptr;
    std::unique_ptr<PellimorneFrameworkModule> module = entry->create();
    if (!module) return nullptr;
    // Taken before the move below empties the unique_ptr.
    PellimorneFrameworkModule* raw = module.get();
    // Reached only once a module exists, so a failed request does not start a run.
    if (!S().runOpen) {
        S().runOpen = true;
        ++S().run;
    }
    const int32_t priority = raw->Priority();
    InsertByPriority(S().modules, std::move(module), priority,
                     [](const auto& m) { return m->Priority(); });
    // Asked once, here; a module that changes its answer later is not moved in or out of the
    // update list.
    if (raw->NeedUpdate())
        InsertByPriority(S().updateModules, raw, priority,
                         [](PellimorneFrameworkModule* m) { return m->Priority(); });
    return raw;
}

void FrameworkBoot::Update(float elapseSeconds, float realElapseSeconds) {
    for (PellimorneFrameworkModule* module : S().updateModules)
        module->Update(elapseSeconds, realElapseSeconds);
}

void FrameworkBoot::Shutdown() {
    BootState& s = S();
    for (auto it = s.modules.rbegin(); it != s.modules.rend(); ++it) (*it)->Shutdown();
    // Ownership moves but the objects stay put, so pointers held elsewhere remain valid.
    for (auto& module : s.modules) s.retired.push_back(std::move(module));
    s.modules.clear();
    s.updateModules.clear();
    // The run number stays as it is until the next module is made, which is why cached reads still
    // give the old module.
    s.runOpen = false;
    // Comes last, so that references the modules release while shutting down are cleared too.
    ReferencePool::ClearAll();
}

uint64_t FrameworkBoot::Run() {
    return S().run;
}

std::vector<PellimorneFrameworkModule*> FrameworkBoot::Modules() {
    std::vector<PellimorneFrameworkModule*> out;
    for (const auto& module : S().modules) out.push_back(module.get());
    return out;
}

std::vector<PellimorneFrameworkModule*> FrameworkBoot::UpdateModules() {
    return S().updateModules;
}

}  // namespace Pellimorne::Framework
