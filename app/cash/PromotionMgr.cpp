#include "app/cash/PromotionMgr.h"

#include "app/net/HTTPMsgEvents.h"
#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/AppBoot.h"
#include "app/shell/EventComponent.h"

namespace Pellimorne::App {

using AppComponent::AppBoot;
using AppComponent::EventComponent;
using AppComponent::HTTPNetMgr;

void PromotionMgr::OnSingletonInit() {
    Subscribe();
}

void PromotionMgr::Subscribe() {
    EventComponent* events = AppBoot::Event();
    if (events == nullptr) return;
    const EventComponent::Handler handler(this, &PromotionMgr::OnPromotionAppsList);
    const int32_t id = HTTPMsgReceive_PromotionAppsListEventArgs::EventId();
    // Once per event module: a restarted framework has a new one.
    if (!events->Check(id, handler)) events->Subscribe(id, handler);
}

void PromotionMgr::TryGetPromotionAppsInfo(Action onSuccess) {
    Subscribe();
    if (_hasPromotionAppsInfo) {
        if (onSuccess) onSuccess();
        return;
    }
    // The success step runs before the result event is delivered: the list is built from the
    // stored answer first, so a window opened by onSuccess never shows an empty or old list.
    HTTPNetMgr::Instance()->SendPromotionAppsListRequest(
        [this, onSuccess] {
            BuildFromAnswer();
            if (onSuccess) onSuccess();
        },
        nullptr);
}

void PromotionMgr::OnPromotionAppsList(const std::any&, Framework::Event::AppEventArgs* e) {
    auto* args = dynamic_cast<HTTPMsgReceive_PromotionAppsListEventArgs*>(e);
    if (args == nullptr) return;
    if (args->IsSuccess) {
        BuildFromAnswer();
    } else {
        _hasPromotionAppsInfo = false;
        m_promotionAppsInfo.clear();
    }
}

void PromotionMgr::BuildFromAnswer() {
    _hasPromotionAppsInfo = true;
    m_promotionAppsInfo.clear();
    const auto& answer = NetData::Instance()->MsgReceive_PromotionAppsList;
    if (answer == nullptr || !answer->data) return;
    for (const auto& entry : *answer->data)
        m_promotionAppsInfo.push_back({entry.game_name, entry.icon, entry.each_push_desc,
                                       entry.download_h5_url, entry.android_address});
}

}  // namespace Pellimorne::App
