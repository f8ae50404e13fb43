#include "app/shell/DataAnalyzeComponent.h"

#include "engine/WallClock.h"
#include "framework/core/UtilityText.h"
#include "framework/data/FileBasedPrefs.h"

namespace Pellimorne::AppComponent {

void DataAnalyzeComponent::Login() {
    using Framework::FileBasedPrefs;
    if (!FileBasedPrefs::GetString(kRegisterKey, "").empty()) return;
    FileBasedPrefs::SetString(kRegisterKey, LongDateText());
    FileBasedPrefs::ManualySave();
}

std::string DataAnalyzeComponent::LongDateText() {
    const auto now = Engine::WallClock::ToFields(Engine::WallClock::LocalNowMilliseconds());
    return Framework::Utility::Text::Format("{0}年{1}月{2}日", now.year, now.month, now.day);
}

}  // namespace Pellimorne::AppComponent
