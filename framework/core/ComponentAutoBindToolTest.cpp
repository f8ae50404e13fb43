/*
 * Binds two components by hand and reads them back by index, checking both the pointers returned
 * and the exact error texts that failed lookups log.
 */
#include "framework/core/ComponentAutoBindTool.h"

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace Pellimorne::Framework {
namespace {

class Marker : public Engine::Behaviour {
    PELLI_COMPONENT(Marker, "Tests.Marker")
};

TEST(ComponentAutoBindTool, BoundComponentsByIndex) {
    Engine::Debug::SetConsoleOutput(false);
    std::vector<std::string> errors;
    Engine::Delegate<Engine::Debug::LogHandler> capture(
        [&](const std::string& text, const std::string&, Engine::LogType) {
            errors.push_back(text);
        });
    Engine::Debug::LogMessageReceived() += capture;
    Log::EnableLog(Log::LogFilter::logError);

    Engine::GameObject* go = Engine::GameObject::Create("Window");
    auto* tool = go->AddComponent<ComponentAutoBindTool>();
    Marker* marker = go->AddComponent<Marker>();
    tool->m_BindComs.push_back(marker);
    tool->m_BindComs.push_back(go->GetTransform());
    // Drops whatever was logged during set-up, so the final comparison sees just the lookups
    // below.
    errors.clear();
    EXPECT_EQ(tool->GetBindComponent<Marker>(0), marker);
    EXPECT_EQ(tool->GetBindComponent<Engine::Transform>(1), go->GetTransform());
    // Index 1 is in range but holds the Transform, so the cast fails; 2 is one past the end.
    EXPECT_EQ(tool->GetBindComponent<Marker>(1), nullptr);
    EXPECT_EQ(tool->GetBindComponent<Marker>(2), nullptr);
    EXPECT_EQ(tool->GetBindComponent<Marker>(-1), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"类型无效", "索引无效", "索引无效"}));
    // The handler writes to the local errors by reference, so it must be detached before that
    // vector goes away.
    Engine::Debug::LogMessageReceived() -= capture;
}

}  // namespace
}  // namespace Pellimorne::Framework
