/*
 * Puts the poster window, the capture manager and the three promotion components into the engine's
 * one component registry; each class is known there through its own Register call, made when
 * RegisterShareTypes runs.
 */
#include "app/cash/ShareTypes.h"

#include "app/cash/PromotionAppsWindow.h"
#include "app/cash/PromotionAppsWindowScrollView.h"
#include "app/cash/ShareNativeMgr.h"
#include "app/cash/ShareWindow.h"
#include "engine/Component.h"

namespace Pellimorne::App {

void RegisterShareTypes() {
    auto& types = Engine::TypeRegistry<Engine::Component>::Instance();
    types.Register<ShareWindow>();
    types.Register<ShareNativeMgr>();
    types.Register<PromotionAppsWindow>();
    types.Register<View::Promotion::PromotionAppsWindowCell>();
    types.Register<View::Promotion::PromotionAppsWindowScrollView>();
}

}  // namespace Pellimorne::App
