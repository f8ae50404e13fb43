#pragma once

// Shared fixture of the pool tests: a captured error log, templates and frame stepping.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "framework/core/Log.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/SpawnPool.h"

namespace Gorsewick::Testing {

// Records the pool messages its object receives, with the pool that sent them.
class MessageProbe : public Engine::Behaviour {
    PELLI_COMPONENT(MessageProbe, "Tests.MessageProbe")
public:
    std::vector<std::string> received;
    SpawnPool* lastSender = nullptr;
    bool ReceiveMessage(std::string_view method, const std::any& arg) override {
        if (method != "OnSpawned" && method != "OnDespawned") return false;
        received.emplace_back(method);
        if (auto* pool = std::any_cast<SpawnPool*>(&arg)) lastSender = *pool;
        return true;
    }
};

// Stands in for the UI rectangle transform; the pools recognise it by its type name.
class RectTransform : public Engine::Transform {
    PELLI_COMPONENT(RectTransform, "Tests.RectTransform")
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::Debug::LogMessageReceived() += m_handler;
        Pellimorne::Framework::Log::EnableLog(Pellimorne::Framework::Log::LogFilter::logError);
        errors.clear();
    }
    void TearDown() override { Engine::Debug::LogMessageReceived() -= m_handler; }

    // A template (not in any scene) with one child and, optionally, an inactive grandchild.
    Engine::GameObject* MakeTemplate(const std::string& name) {
        auto root = Engine::GameObject::CreateDetached(name);
        auto child = Engine::GameObject::CreateDetached("Child");
        auto hidden = Engine::GameObject::CreateDetached("Hidden");
        hidden->SetActive(false);
        child->AddChild(std::move(hidden));
        root->AddChild(std::move(child));
        root->AddComponent<MessageProbe>();
        m_templates.push_back(std::move(root));
        return m_templates.back().get();
    }

    SpawnPool* MakePool(const std::string& name) { return PoolManager::Pools().Create(name); }

    static void Frame(float dt = 0.1f) { Engine::Player::Step(dt); }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    static MessageProbe* Probe(Engine::Transform* t) {
        return t->GetGameObject()->GetComponent<MessageProbe>();
    }

    std::vector<std::string> errors;

private:
    std::vector<std::unique_ptr<Engine::GameObject>> m_templates;
    Engine::Delegate<Engine::Debug::LogHandler> m_handler{
        [this](const std::string& text, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(text);
        }};
};

}  // namespace Gorsewick::Testing
