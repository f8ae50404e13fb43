/*
 * Connects the app to the analytics module. Awake names the record file for native calls and
 * installs the window link before it fetches the module, so both are in place by then.
 * LinkWindowHub turns window events into the module's callbacks, and Login stamps a date into the
 * preferences before it reports.
 */
#include "app/shell/DataAnalyzeComponent.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/native/NativeCalls.h"
#include "framework/content/DataAnalyzeManager.h"
#include "framework/core/UtilityText.h"
#include "framework/data/FileBasedPrefs.h"
#include "framework/ui/UISystemEvent.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::AppComponent {

namespace {

using Framework::DataAnalyze::DataAnalyzeManager;
using Framework::UI::UICallBack;
using Framework::UI::UIEvent;
using Framework::UI::UISystemEvent;
using Framework::UI::UIWindowBase;

// The analytics module times windows through the window manager's hub of window events.
std::function<void()> LinkWindowHub(DataAnalyzeManager::WindowCallback opened,
                                    DataAnalyzeManager::WindowCallback closed) {
    // Events without a window are dropped. The callback gets the UI name and the game object's
    // name, with the UI name standing in when there is no object.
    auto relay = [](DataAnalyzeManager::WindowCallback to) {
        return UICallBack([to = std::move(to)](UIWindowBase* ui, const std::vector<std::any>&) {
            if (ui == nullptr) return;
            Engine::GameObject* go = ui->GetGameObject();
            to(ui->UIName(), go != nullptr ? go->Name() : ui->UIName());
        });
    };
    UICallBack onOpen = relay(std::move(opened));
    UICallBack onClose = relay(std::move(closed));
    UISystemEvent::RegisterAllUIEvent(UIEvent::OnOpen, onOpen);
    UISystemEvent::RegisterAllUIEvent(UIEvent::OnClose, onClose);
    // Captures copies of the two registered callbacks, because removal has to be given the same
    // ones; calling the result undoes the link.
    return [onOpen, onClose] {
        UISystemEvent::RemoveAllUIEvent(UIEvent::OnOpen, onOpen);
        UISystemEvent::RemoveAllUIEvent(UIEvent::OnClose, onClose);
    };
}

}  // namespace

void DataAnalyzeComponent::Awake() {
    FrameworkComponent::Awake();
    // What the analytics services would have been sent is kept beside the game's records.
    Engine::NativeCalls::SetRecordFile(Engine::Application::PersistentDataPath() + "/" +
                                       Engine::NativeCalls::kFileName);
    DataAnalyzeManager::SetWindowHubLink(&LinkWindowHub);
    m_manager = FetchModule<Framework::DataAnalyze::IDataAnalyzeManager>(kMissing);
}

void DataAnalyzeComponent::Login() {
    using Framework::FileBasedPrefs;
    // An empty string counts as no date yet, so a later login leaves the stored one alone.
    if (FileBasedPrefs::GetString(kRegisterKey, "").empty()) {
        FileBasedPrefs::SetString(kRegisterKey, LongDateText());
        FileBasedPrefs::ManualySave();
    }
    // Outside the condition, since every login is reported; the date is kept even without the
    // module.
    Each([](auto& m) { m.Login(); });
}

std::string DataAnalyzeComponent::LongDateText() {
    // Local time decides the day: with an offset of eight hours, 18:00 UTC on 30 April 2024 gives
    // "2024年5月1日".
    const auto now = Engine::WallClock::ToFields(Engine::WallClock::LocalNowMilliseconds());
    return Framework::Utility::Text::Format("{0}年{1}月{2}日", now.year, now.month, now.day);
}

}  // namespace Pellimorne::AppComponent
