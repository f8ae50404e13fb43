/*
 * Writes the language text of a key into a text component, first at Start and then after each
 * language change. Start subscribes to the change event and OnDestroy takes the same handler out
 * again, with m_subscribed pairing the two. Both paths end in ResetText, which reads the key
 * afresh, so a changed key shows at the next reset.
 */
#include "app/shell/ui/LanguageComponent.h"

#include "engine/ui/Text.h"
#include "framework/content/ILanguageManager.h"
#include "framework/content/OnLanguageChangeEventArgs.h"
#include "framework/core/IEventManager.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {
using Handler = EventHandler<Event::AppEventArgs>;
const int32_t kLanguageChange = LanguageManager::OnLanguageChangeEventArgs::EventId();
}  // namespace

void LanguageComponent::Start() {
    // A text already set by the template is kept.
    if (m_text.Get() == nullptr) m_text = GetComponent<Engine::Text>();
    if (Event::IEventManager* events = UIManager::EventMgr()) {
        events->Subscribe(kLanguageChange, Handler(this, &LanguageComponent::OnLanguageChange));
        m_subscribed = true;
    }
    ResetText();
}

void LanguageComponent::OnDestroy() {
    // A destroyed text must not be reached by a later language change.
    if (!m_subscribed) return;
    m_subscribed = false;
    if (Event::IEventManager* events = UIManager::EventMgr())
        events->Unsubscribe(kLanguageChange, Handler(this, &LanguageComponent::OnLanguageChange));
}

void LanguageComponent::OnLanguageChange(const std::any&, Event::AppEventArgs*) {
    ResetText();
}

void LanguageComponent::ResetText() {
    // Without a key the text stays as the template wrote it.
    if (languageKey.empty()) return;
    Engine::Text* text = m_text.Get();
    LanguageManager::ILanguageManager* language = UIManager::LanguageMgr();
    if (text == nullptr || language == nullptr) return;
    // Tables write a line break as a backslash followed by n.
    const std::string value = language->GetValue(languageKey);
    std::string shown;
    shown.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The bound keeps a lone backslash at the end as plain text. In First\nSecond the
        // characters at 5 and 6 become one line break.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += value[i];
        }
    }
    text->SetText(shown);
}

void LanguageComponent::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("languageKey", languageKey);
    ar.Value("m_text", m_text);
}

}  // namespace Pellimorne::Framework::UI
