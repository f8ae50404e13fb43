/*
 * Fills the registries through which the framework finds its classes. The one function passes each
 * class as a template argument to the registry of its kind: framework modules, settings assets,
 * analytics adapters, engine components and table categories. A class added to the content library
 * has to be entered under the matching base, since each registry is a separate lookup.
 */
#include "framework/content/FrameworkContentModules.h"

#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "engine/assets/SettingsAsset.h"
#include "framework/content/AudioManager.h"
#include "framework/content/BackgroundAdapter.h"
#include "framework/content/BuglyDataAnalyzeAdapter.h"
#include "framework/content/DataAnalyzeManager.h"
#include "framework/content/GuideTableConfigCategory.h"
#include "framework/content/HotfixManager.h"
#include "framework/content/HotfixTableJsonConfig.h"
#include "framework/content/LanguageManager.h"
#include "framework/content/LanguageTableConfigCategory.h"
#include "framework/content/ResPathConfig.h"
#include "framework/content/ReviewManager.h"
#include "framework/content/SDKConfig.h"
#include "framework/content/SceneManager.h"
#include "framework/content/TableConfigAttribute.h"
#include "framework/content/TableConfigManager.h"
#include "framework/content/TableJsonConfig.h"

namespace Pellimorne::Framework {

void FrameworkContentModules::Register() {
    // Bound by reference so that the entries go into the shared registry and not into a local
    // copy.
    auto& modules = Engine::TypeRegistry<PellimorneFrameworkModule>::Instance();
    modules.Register<TableConfig::TableConfigManager>();
    modules.Register<LanguageManager::LanguageManager>();
    modules.Register<Hotfix::HotfixManager>();
    modules.Register<Scene::SceneManager>();
    modules.Register<Audio::AudioManager>();
    modules.Register<Review::ReviewManager>();
    modules.Register<DataAnalyze::DataAnalyzeManager>();
    Engine::SettingsAsset::Register<SDKConfig>();
    // Adapters have a registry of their own, apart from the module that drives them, because they
    // are created by name from the SDK settings.
    Engine::TypeRegistry<DataAnalyze::IDataAnalyzeAdapter>::Instance()
        .Register<DataAnalyze::BuglyDataAnalyzeAdapter>();

    Engine::SettingsAsset::Register<TableConfig::TableJsonConfig>();
    Engine::SettingsAsset::Register<Hotfix::HotfixTableJsonConfig>();
    Engine::SettingsAsset::Register<Resource::ResPathConfig>();

    Engine::TypeRegistry<Engine::Component>::Instance().Register<vaxo::BackgroundAdapter>();

    // Categories are registered here, not their row types; a category names its row type through
    // its base, as GuideTableConfigCategory does.
    TableConfig::TableConfigAttribute::Register<TableConfig::GuideTableConfigCategory>();
    TableConfig::TableConfigAttribute::Register<TableConfig::LanguageTableConfigCategory>();
}

}  // namespace Pellimorne::Framework
