/*
 * Runs unfinished operations from a list in the engine context, one Tick() per TickAll() pass, and
 * drops them once Complete() has marked them done.
 */
#include "engine/AsyncOperation.h"

#include <vector>

#include "engine/EngineContextState.h"

namespace Engine {

struct AsyncState {
    std::vector<std::shared_ptr<AsyncOperation>> active;
};
ENGINE_CONTEXT_STATE(AsyncState);

namespace {
std::vector<std::shared_ptr<AsyncOperation>>& Active() {
    return Context().operations->active;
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
    // A handler may release the last outside reference; this keeps the operation alive until the
    // handlers are cleared. As m_done is already set, a handler added meanwhile through
    // OnCompleted() runs at once.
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
    // Tick() may register operations and reallocate the list, so a copy is walked; newcomers wait
    // for the next pass.
    std::vector<std::shared_ptr<AsyncOperation>> snapshot = list;
    for (const auto& op : snapshot)
        if (!op->m_done) op->Tick();
    std::erase_if(list, [](const std::shared_ptr<AsyncOperation>& op) { return op->m_done; });
}

void AsyncOperation::ClearAll() {
    Active().clear();
}

}  // namespace Engine
