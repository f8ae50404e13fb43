#include "app/shell/ComponentBoot.h"

#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Pellimorne::AppComponent {

std::list<FrameworkComponent*>& ComponentBoot::s_PellimorneFrameworkComponents() {
    // Never destroyed: wrappers may still look each other up while the process exits.
    static std::list<FrameworkComponent*>& list = *new std::list<FrameworkComponent*>();
    return list;
}

const std::list<FrameworkComponent*>& ComponentBoot::Components() {
    return s_PellimorneFrameworkComponents();
}

void ComponentBoot::RegisterComponent(FrameworkComponent* gameFrameworkComponent) {
    if (gameFrameworkComponent == nullptr) {
        Framework::Log::Error("Pellimorne Framework component is invalid.");
        return;
    }
    const Engine::TypeInfo& type = gameFrameworkComponent->GetTypeInfo();
    for (FrameworkComponent* c : s_PellimorneFrameworkComponents()) {
        if (&c->GetTypeInfo() == &type) {
            Framework::Log::Error("Pellimorne Framework component type '{0}' is already exist.",
                                  type.fullName);
            return;
        }
    }
    s_PellimorneFrameworkComponents().push_back(gameFrameworkComponent);
}

FrameworkComponent* ComponentBoot::GetComponent(const Engine::TypeInfo& type) {
    for (FrameworkComponent* c : s_PellimorneFrameworkComponents())
        if (&c->GetTypeInfo() == &type) return c;
    return nullptr;
}

FrameworkComponent* ComponentBoot::GetComponent(std::string_view typeName) {
    for (FrameworkComponent* c : s_PellimorneFrameworkComponents()) {
        const Engine::TypeInfo& type = c->GetTypeInfo();
        if (type.fullName == typeName || type.name == typeName) return c;
    }
    return nullptr;
}

void ComponentBoot::Shutdown(ShutdownType shutdownType) {
    if (AppBoot* root = AppBoot::ExistingInstance()) {
        // The root's destroy step follows at the end of the frame, before the engine tells the
        // live objects that the app quits; the records are saved now so that a quit asked for
        // here loses nothing.
        if (shutdownType == ShutdownType::Quit) root->OnApplicationQuit();
        // A restart loses nothing either: the next run reads the records from their file.
        if (shutdownType == ShutdownType::Restart && AppBoot::DataRecord() != nullptr)
            AppBoot::DataRecord()->Save();
        root->Shutdown();
    }
    // A restart starts from the launch scene alone: what the old run keeps across scene loads
    // (the root's holder, the window root with its windows, the pools, the plugins) goes with
    // the root at the end of this frame, before the launch scene loads.
    if (shutdownType == ShutdownType::Restart)
        for (Engine::GameObject* go : Engine::SceneManager::PersistentScene()->GetRootGameObjects())
            Engine::Destroy(go);
    s_PellimorneFrameworkComponents().clear();
    switch (shutdownType) {
        case ShutdownType::Quit:
            Engine::Application::Quit();
            break;
        case ShutdownType::Restart:
            Engine::SceneManager::LoadScene(0);
            break;
        case ShutdownType::None:
            break;
    }
}

}  // namespace Pellimorne::AppComponent
