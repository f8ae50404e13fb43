/*
 * Keeps debugger windows in a tree addressed by slash-separated paths. The manager checks its
 * arguments, registers the window from its root group and then wakes it; each group handles one
 * path segment and passes the rest down. Enter and exit calls travel the other levels through
 * whichever window is selected.
 */
#include "debugger/WindowGroup.h"

#include <stdexcept>

#include "engine/Debug.h"

namespace Pellimorne::Debugger {

void WindowGroup::RegisterWindow(std::string_view path, IWindow* window) {
    const size_t slash = path.find('/');
    // A name without a slash is a leaf; one whose first slash is its last character is also a leaf
    // and keeps that slash.
    if (slash == std::string_view::npos || slash + 1 == path.size()) {
        // The first window under a name stays; a later one is only logged.
        if (GetSpecificWindow(path) != nullptr) {
            Engine::Debug::LogWarning(std::string(path) + " Window Already Registered");
            return;
        }
        Append(std::string(path), window);
        return;
    }
    const std::string_view groupName = path.substr(0, slash);
    // Only the first segment is cut off: "A/B/C" gives group "A", which then registers "B/C"
    // itself.
    const std::string_view rest = path.substr(slash + 1);
    if (IWindow* existing = GetSpecificWindow(groupName)) {
        // A plain window under this name can't hold children, so the new one is refused.
        if (auto* group = dynamic_cast<WindowGroup*>(existing)) {
            group->RegisterWindow(rest, window);
        } else {
            Engine::Debug::LogWarning(std::string(path) + " Window Group Already Registered");
        }
        return;
    }
    auto group = std::make_unique<WindowGroup>();
    WindowGroup* made = group.get();
    // The group is owned here, while m_windows holds bare pointers; registered windows are not
    // owned.
    m_ownedGroups.push_back(std::move(group));
    Append(std::string(groupName), made);
    made->RegisterWindow(rest, window);
}

IWindow* WindowGroup::GetSpecificWindow(std::string_view name) const {
    for (const auto& [n, w] : m_windows)
        if (n == name) return w;
    return nullptr;
}

IWindow* WindowGroup::SelectedWindow() const {
    // Also covers an empty group, where index 0 is already out of range.
    if (m_selectedIndex < 0 || m_selectedIndex >= WindowCount()) return nullptr;
    return m_windows[m_selectedIndex].second;
}

void WindowGroup::OnWindowEnter() {
    if (IWindow* w = SelectedWindow()) w->OnWindowEnter();
}

void WindowGroup::OnWindowExit() {
    if (IWindow* w = SelectedWindow()) w->OnWindowExit();
}

void WindowGroup::Append(std::string name, IWindow* window) {
    m_windows.emplace_back(std::move(name), window);
    RefreshWindowNames();
}

// Names keep the order of m_windows, so one index fits both lists.
void WindowGroup::RefreshWindowNames() {
    m_windowNames.clear();
    for (const auto& [n, w] : m_windows) m_windowNames.push_back(n);
}

void DebuggerManager::RegisterDebuggerWindow(std::string_view path, IWindow* debuggerWindow,
                                             const std::vector<std::any>& args) {
    // Both checks come before the tree is touched, so a throw leaves it unchanged.
    if (path.empty()) throw std::invalid_argument("Path is invalid.");
    if (debuggerWindow == nullptr) throw std::invalid_argument("Debugger window is invalid.");
    m_debuggerWindowRoot.RegisterWindow(path, debuggerWindow);
    debuggerWindow->OnWindowAwake(args);
}

}  // namespace Pellimorne::Debugger
