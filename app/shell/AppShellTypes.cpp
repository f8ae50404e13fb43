/*
 * Fills the registries through which the app shell's types are found. Components and procedures go
 * into separate TypeRegistry instances, one for each base class, while data controllers go to
 * AppDataAttribute and the tables are handed on to AppShellTables. Each Register call names its
 * type as a template argument, which is why so many headers are included. A new type has to be
 * added under the registry of its own base.
 */
#include "app/shell/AppShellTypes.h"

#include "app/shell/AdDataController.h"
#include "app/shell/AndroidUtil.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppShellTables.h"
#include "app/shell/CheckVersionWindow.h"
#include "app/shell/CompanyLogoWindow.h"
#include "app/shell/CoreDataController.h"
#include "app/shell/CorvelMgr.h"
#include "app/shell/NetCacheDataController.h"
#include "app/shell/NotifyMgr.h"
#include "app/shell/ProcedureAppPlayLaunch.h"
#include "app/shell/ProcedureAppPlayPreProcess.h"
#include "app/shell/ProcedureChangeScene.h"
#include "app/shell/ProcedureCheckVersion.h"
#include "app/shell/ProcedureHotFix.h"
#include "app/shell/ProcedureLaunch.h"
#include "app/shell/ProcedureLoadTableConfig.h"
#include "app/shell/ProcedureSplash.h"
#include "app/shell/ProcedureSplashPostProcess.h"
#include "app/shell/SceneLoadingWindow.h"
#include "app/shell/UpdateGameVersionWindow.h"
#include "app/shell/UserPrivacyAgreeWindow.h"
#include "app/shell/XieyiWindow.h"
#include "app/shell/YoungAgeLimitBindIDCardWindow.h"
#include "app/shell/YoungAgeLimitWindow.h"
#include "app/shell/ui/LanguageComponent.h"
#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "framework/data/AppDataAttribute.h"

namespace Pellimorne::App {

void RegisterAppShellTypes() {
    // Bound by reference so that the registrations land in the shared registry; a local copy would
    // be lost on return.
    auto& components = Engine::TypeRegistry<Engine::Component>::Instance();
    components.Register<AppComponent::AppBoot>();
    components.Register<CompanyLogoWindow>();
    components.Register<CheckVersionWindow>();
    components.Register<UserPrivacyAgreeWindow>();
    components.Register<XieyiWindow>();
    // No include above carries this window's name; its declaration arrives through one of the
    // other headers.
    components.Register<WebBroserWindow>();
    components.Register<UpdateGameVersionWindow>();
    components.Register<SceneLoadingWindow>();
    components.Register<CorvelMgr>();
    // Qualified because the class is declared in Framework::UI, although its header lies under
    // app/shell/ui.
    components.Register<Framework::UI::LanguageComponent>();
    components.Register<YoungAgeLimitWindow>();
    components.Register<YoungAgeLimitBindIDCardWindow>();
    // The leading :: selects the class at global scope, outside the Pellimorne namespaces.
    components.Register<::AndroidUtil>();
    components.Register<NotifyMgr>();

    // The same template with another base gives another registry, so a procedure added to
    // components above would not be in this one.
    auto& procedures = Engine::TypeRegistry<Framework::Procedure::ProcedureBase>::Instance();
    procedures.Register<ProcedureAppPlayLaunch>();
    procedures.Register<ProcedureAppPlayPreProcess>();
    procedures.Register<ProcedureChangeScene>();
    procedures.Register<ProcedureCheckVersion>();
    procedures.Register<ProcedureHotFix>();
    procedures.Register<ProcedureLaunch>();
    procedures.Register<ProcedureLoadTableConfig>();
    procedures.Register<ProcedureSplash>();
    procedures.Register<ProcedureSplashPostProcess>();

    Framework::AppDataAttribute::Register<CoreDataController>();
    Framework::AppDataAttribute::Register<NetCacheDataController>();
    Framework::AppDataAttribute::Register<AdDataController>();
    AppShellTables::Register();
}

}  // namespace Pellimorne::App
