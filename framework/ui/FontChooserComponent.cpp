/*
 * Picks one of two fonts for a text by the current language. Start applies the choice and
 * subscribes to language changes, the handler applies it again, and OnDestroy takes the
 * subscription back.
 */
#include "framework/ui/FontChooserComponent.h"

#include "engine/ui/Text.h"
#include "framework/content/ILanguageManager.h"
#include "framework/content/OnLanguageChangeEventArgs.h"
#include "framework/core/IEventManager.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

void FontChooserComponent::Start() {
    // A text assigned in the template wins; otherwise the one on the same object is used.
    if (!m_text) m_text = GetComponent<Engine::Text>();
    ResetLanguage();
    if (Event::IEventManager* events = UIManager::EventMgr()) {
        events->Subscribe(
            LanguageManager::OnLanguageChangeEventArgs::EventId(),
            EventHandler<Event::AppEventArgs>(this, &FontChooserComponent::OnLanguageChangeEvent));
        // Stays false without an event manager, so OnDestroy then has nothing to undo.
        m_subscribed = true;
    }
}

void FontChooserComponent::OnDestroy() {
    if (!m_subscribed) return;
    m_subscribed = false;
    Event::IEventManager* events = UIManager::EventMgr();
    // Built from the same object and method as in Start, which is what identifies the
    // subscription. Check comes first, so a handler no longer registered is not removed twice.
    const EventHandler<Event::AppEventArgs> handler(this,
                                                    &FontChooserComponent::OnLanguageChangeEvent);
    const int32_t id = LanguageManager::OnLanguageChangeEventArgs::EventId();
    if (events != nullptr && events->Check(id, handler)) events->Unsubscribe(id, handler);
}

void FontChooserComponent::OnLanguageChangeEvent(const std::any&, Event::AppEventArgs*) {
    ResetLanguage();
}

void FontChooserComponent::ResetLanguage() {
    Engine::Text* text = m_text.Get();
    if (text == nullptr) return;
    LanguageManager::ILanguageManager* language = UIManager::LanguageMgr();
    // Without a language manager the simplified font is used, as for any language value other than
    // 41.
    const bool traditional =
        language != nullptr && language->GetCurrentLanguage() == kTraditionalChinese;
    text->SetFont(traditional ? m_Traditional : m_Simplified);
}

void FontChooserComponent::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("m_Traditional", m_Traditional);
    ar.Value("m_Simplified", m_Simplified);
    ar.Value("m_text", m_text);
}

}  // namespace Pellimorne::Framework::UI
