#include "engine/AsyncOperation.h"

#include <vector>

namespace Engine {

namespace {
std::vector<std::shared_ptr<AsyncOperation>>& Active() {
    // Never destroyed: scene objects and handlers may still use it while the process exits.
    static std::vector<std::shared_ptr<AsyncOperation>>& list =
        *new std::vector<std::shared_ptr<AsyncOperation>>();
    return list;
}
}  // namespace

void AsyncOperation::OnCompleted(Delegate<void(AsyncOperation&)> handler) {
    if (m_done) {
        handler(*this);
        return;
    }
    m_completed += std::move(handler);
}

void AsyncOperation::Complete() {
    if (m_done) return;
    m_done = true;
    m_progress = 1;
    auto keep = weak_from_this().lock();
    m_completed.Invoke(*this);
    m_completed.Clear();
}

void AsyncOperation::Register(const std::shared_ptr<AsyncOperation>& operation) {
    if (operation && !operation->m_done) Active().push_back(operation);
}

void AsyncOperation::TickAll() {
    auto& list = Active();
    if (list.empty()) return;
    std::vector<std::shared_ptr<AsyncOperation>> snapshot = list;
    for (const auto& op : snapshot)
        if (!op->m_done) op->Tick();
    std::erase_if(list, [](const std::shared_ptr<AsyncOperation>& op) { return op->m_done; });
}

void AsyncOperation::ClearAll() {
    Active().clear();
}

}  // namespace Engine
