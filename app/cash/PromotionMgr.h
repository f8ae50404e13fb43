#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"

namespace Pellimorne::Framework::Event {
class AppEventArgs;
}

namespace Pellimorne::App {

// One promoted game of the server's list.
struct PromotionApp {
    std::string appName;
    std::string iconAddress;
    std::string descriptionString;
    std::string downloadAddress;
    std::string appDownloadAddress;  // kept, not shown
};

// The list of other games the game server promotes, fetched once per run and kept.
class PromotionMgr : public Framework::Singleton<PromotionMgr> {
public:
    using Action = std::function<void()>;

    void OnSingletonInit() override;

    // With a list held, runs onSuccess at once; else asks the server for the list and runs
    // onSuccess once it has arrived (a failure runs nothing).
    void TryGetPromotionAppsInfo(Action onSuccess);

    bool HasPromotionAppsInfo() const { return _hasPromotionAppsInfo; }
    // The games in answer order; empty without a list.
    const std::vector<PromotionApp>& PromotionAppsInfo() const { return m_promotionAppsInfo; }

    // The result event of the list request: a success builds the list from the stored answer,
    // a failure drops it.
    void OnPromotionAppsList(const std::any& sender, Framework::Event::AppEventArgs* e);

private:
    void Subscribe();
    void BuildFromAnswer();

    bool _hasPromotionAppsInfo = false;
    std::vector<PromotionApp> m_promotionAppsInfo;
};

}  // namespace Pellimorne::App
