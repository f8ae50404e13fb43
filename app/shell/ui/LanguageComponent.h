#pragma once

#include <any>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "framework/core/AppEventArgs.h"

namespace Engine {
class Text;
}

namespace Pellimorne::Framework::UI {

// A text of a window template that shows the language text of its key, in the current language
// and again after every language change.
class LanguageComponent : public Engine::Behaviour {
    PELLI_COMPONENT(LanguageComponent, "Pellimorne.Framework.UI.LanguageComponent")
public:
    std::string languageKey;
    Engine::Ref<Engine::Text> m_text;

    // Shows the key's text, with every "\n" in it as a line break.
    void ResetText();

    void Start() override;
    void OnDestroy() override;
    void Serialize(Engine::Archive& ar) override;

private:
    void OnLanguageChange(const std::any& sender, Event::AppEventArgs* e);
    bool m_subscribed = false;
};

}  // namespace Pellimorne::Framework::UI
