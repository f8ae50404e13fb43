#pragma once

#include <any>
#include <vector>

namespace Pellimorne::Debugger {

// A page of the debugger's full window.
class IWindow {
public:
    virtual ~IWindow() = default;
    // Once, when the page is registered.
    virtual void OnWindowAwake(const std::vector<std::any>& args) = 0;
    // The page became the selected one of its group.
    virtual void OnWindowEnter() = 0;
    // Another page of its group was selected.
    virtual void OnWindowExit() = 0;
    // Every GUI pass while it is selected.
    virtual void OnWindowDraw() = 0;
};

}  // namespace Pellimorne::Debugger
