#include "debugger/DebuggerOpener.h"

#include "app/play/MainWindow.h"
#include "engine/GameObject.h"

namespace Pellimorne::Debugger {

namespace {
// A handle, so that a debugger gone with its engine context reads as none.
Engine::Ref<Engine::GameObject>& Made() {
    static Engine::Ref<Engine::GameObject> made;
    return made;
}
}  // namespace

Debugger* DebuggerOpener::Instance() {
    if (Engine::GameObject* g = Made().Get())
        if (Debugger* d = g->GetComponent<Debugger>()) return d;
    Engine::GameObject* g = Engine::GameObject::Create("RuntimeDebugTool");
    Debugger* d = g->AddComponent<Debugger>();
    Made() = g;
    return d;
}

bool DebuggerOpener::IsOpen() {
    Engine::GameObject* g = Made().Get();
    return g != nullptr && g->GetComponent<Debugger>() != nullptr;
}

void DebuggerOpener::Install() {
    App::MainWindow::SetDebugToolOpener([] { Instance(); });
}

}  // namespace Pellimorne::Debugger
