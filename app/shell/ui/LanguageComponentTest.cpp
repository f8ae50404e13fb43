// The localised text of window templates: the key's text at the first frame and after every
// language change, and nothing for a destroyed text.
#include <gtest/gtest.h>

#include "app/shell/ShellTestSupport.h"
#include "app/shell/ui/LanguageComponent.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/content/OnLanguageChangeEventArgs.h"
#include "framework/core/IEventManager.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {
namespace {

class LanguageTextTest : public App::Testing::GameTest {
protected:
    LanguageComponent* MakeText(const std::string& key) {
        Engine::GameObject* go = Engine::GameObject::Create("Txt_localised");
        m_text = go->AddComponent<Engine::Text>();
        auto* localised = go->AddComponent<LanguageComponent>();
        localised->languageKey = key;
        return localised;
    }
    static void LanguageChanges() {
        UIManager::EventMgr()->FireNow(
            LanguageManager::OnLanguageChangeEventArgs::EventId(),
            LanguageManager::OnLanguageChangeEventArgs::Create("chinesesimplified"));
    }
    Engine::Text* m_text = nullptr;
};

TEST_F(LanguageTextTest, TheTextFollowsItsKeyAtTheFirstFrameAndAfterALanguageChange) {
    BootToPlay();
    LanguageComponent* localised = MakeText("Lan_Common_Retry");
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(m_text->GetText(), "重试");

    localised->languageKey = "Lan_Common_Quit";
    LanguageChanges();
    EXPECT_EQ(m_text->GetText(), "退出");

    // A key without a text shows the key, and its "\n" pairs become line breaks.
    localised->languageKey = "First\\nSecond";
    localised->ResetText();
    EXPECT_EQ(m_text->GetText(), "First\nSecond");
}

TEST_F(LanguageTextTest, ADestroyedTextIsNoLongerReached) {
    BootToPlay();
    LanguageComponent* localised = MakeText("Lan_Common_Retry");
    Engine::Player::Step(1.0f / 30);
    Engine::DestroyImmediate(localised->GetGameObject());
    LanguageChanges();  // must not touch the destroyed component
    SUCCEED();
}

}  // namespace
}  // namespace Pellimorne::Framework::UI
