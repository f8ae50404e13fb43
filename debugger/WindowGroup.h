#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debugger/IWindow.h"

namespace Pellimorne::Debugger {

// A group of pages under names, in registration order, drawn as a toolbar of its names. A path
// "Group/Page" registers into a nested group. Groups own the groups they make; the pages given
// to them are owned by their caller (the debugger).
class WindowGroup : public IWindow {
public:
    // A path without "/" (or whose only "/" ends it) is a page name at this level; otherwise its
    // first part names a nested group. Duplicates log a warning and register nothing.
    void RegisterWindow(std::string_view path, IWindow* window);
    // The first page registered under exactly this name, or null.
    IWindow* GetSpecificWindow(std::string_view name) const;
    const std::vector<std::string>& GetWindowNames() const { return m_windowNames; }

    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index) { m_selectedIndex = index; }
    int WindowCount() const { return static_cast<int>(m_windows.size()); }
    // The page at SelectedIndex, or null when the index is out of range.
    IWindow* SelectedWindow() const;

    void OnWindowAwake(const std::vector<std::any>&) override {}
    void OnWindowEnter() override;
    void OnWindowExit() override;
    void OnWindowDraw() override {}

private:
    void Append(std::string name, IWindow* window);
    void RefreshWindowNames();

    std::vector<std::pair<std::string, IWindow*>> m_windows;
    std::vector<std::unique_ptr<WindowGroup>> m_ownedGroups;
    std::vector<std::string> m_windowNames;
    int m_selectedIndex = 0;
};

// The debugger's registry of pages: one root group.
class DebuggerManager {
public:
    WindowGroup& DebuggerWindowRoot() { return m_debuggerWindowRoot; }
    // Registers the page under the path in the root group, then wakes it with the arguments.
    // Throws std::invalid_argument on an empty path or a missing page.
    void RegisterDebuggerWindow(std::string_view path, IWindow* debuggerWindow,
                                const std::vector<std::any>& args);

private:
    WindowGroup m_debuggerWindowRoot;
};

}  // namespace Pellimorne::Debugger
