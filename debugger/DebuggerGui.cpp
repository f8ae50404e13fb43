/*
 * Keeps the debugger's GUI in one slot, which Current fills with Dear ImGui when it finds it
 * empty.
 */
#include "debugger/DebuggerGui.h"

#include "debugger/ImGuiGui.h"

namespace Pellimorne::Debugger {

namespace {
std::unique_ptr<IGui>& Slot() {
    static std::unique_ptr<IGui> gui;
    return gui;
}
}  // namespace

IGui& DebuggerGui::Current() {
    if (!Slot()) Slot() = std::make_unique<ImGuiGui>();
    return *Slot();
}

void DebuggerGui::Install(std::unique_ptr<IGui> gui) {
    // The GUI held before is destroyed here, ending references from earlier Current calls.
    Slot() = std::move(gui);
}

void DebuggerGui::Reset() {
    Slot().reset();
}

void DebuggerGui::ReleaseEngineGui() {
    if (dynamic_cast<ImGuiGui*>(Slot().get()) != nullptr) Slot().reset();
}

}  // namespace Pellimorne::Debugger
