/*
 * Fetches the language module at wake-up and initializes it at once, so texts can be asked for
 * afterwards.
 */
#include "app/shell/LanguageComponent.h"

namespace Pellimorne::AppComponent {

void LanguageComponent::Awake() {
    FrameworkComponent::Awake();
    m_languageManager = FetchModule<Framework::LanguageManager::ILanguageManager>(kMissing);
    // A missing module is only logged by FetchModule, so without this return the next line would
    // call through a null pointer.
    if (m_languageManager == nullptr) return;
    m_languageManager->Init();
}

}  // namespace Pellimorne::AppComponent
