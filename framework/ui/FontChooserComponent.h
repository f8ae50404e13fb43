#pragma once

#include <any>
#include <memory>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/core/AppEventArgs.h"

namespace Engine {
class Text;
}

namespace Pellimorne::Framework::UI {

// Gives its text the traditional-Chinese font while that is the game's language, else the
// simplified one, and follows language switches.
class FontChooserComponent : public Engine::Behaviour {
    PELLI_COMPONENT(FontChooserComponent, "Pellimorne.Framework.UI.FontChooserComponent")
public:
    std::shared_ptr<Engine::Font> m_Traditional;
    std::shared_ptr<Engine::Font> m_Simplified;
    Engine::Ref<Engine::Text> m_text;

    // The system-language value of traditional Chinese.
    static constexpr int32_t kTraditionalChinese = 41;

    void ResetLanguage();
    void OnLanguageChangeEvent(const std::any& sender, Event::AppEventArgs* e);

    void Start() override;
    void OnDestroy() override;
    void Serialize(Engine::Archive& ar) override;

private:
    bool m_subscribed = false;
};

}  // namespace Pellimorne::Framework::UI
