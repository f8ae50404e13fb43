#include "app/shell/CorvelMgr.h"

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/EventComponent.h"
#include "app/shell/FreshYoungAgeLimitEventArgs.h"
#include "app/shell/YoungAgeMgr.h"

namespace Pellimorne::App {

void CorvelMgr::OnSingletonInit() {
    YoungAgeMgr::Instance()->SetIsOpenYoungAgeLimit(false);
    AppComponent::AppBoot::Event()->Fire(FreshYoungAgeLimitEventArgs::EventId(),
                                         FreshYoungAgeLimitEventArgs::Create());
    AppHooks::Net()->Init();
}

}  // namespace Pellimorne::App
