/*
 * Adds the testers' commands to the debugger and keeps a handle to the tool that is alive. Install
 * gives the main window a callback to Instance, which returns the living tool or builds one on a
 * new scene object. StaticDebuggerType lists the commands once, on top of the base debugger's own,
 * and the button page calls the matching methods. The handle is set on creation and again in the
 * start step, and OnDestroy clears it.
 */
#include "debugger/RuntimeDebugTool.h"

#include <nlohmann/json.hpp>

#include "app/cash/H5Mgr.h"
#include "app/play/MainWindow.h"
#include "app/shell/AppBoot.h"
#include "app/shell/AppData.h"
#include "app/shell/DataRecordComponent.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/core/Log.h"
#include "framework/data/AppConfig.h"

using Pellimorne::Debugger::DebuggerButtonDebugAttribute;
using Pellimorne::Debugger::DebuggerType;

namespace {

// A handle, so that a tool gone with its engine context reads as none.
Engine::Ref<RuntimeDebugTool>& s_instance() {
    static Engine::Ref<RuntimeDebugTool> instance;
    return instance;
}

// The counters in the order the record declares them, as testers read them.
std::string StatisticsJson(const Pellimorne::App::UserAdStatistics& s) {
    // The ordered variant keeps insertion order; the plain json type would sort the keys and put
    // BannerClickNum first.
    nlohmann::ordered_json j;
    j["SplashShowNum"] = s.SplashShowNum;
    j["SplashClickNum"] = s.SplashClickNum;
    j["BannerShowNum"] = s.BannerShowNum;
    j["BannerClickNum"] = s.BannerClickNum;
    j["NativeShowNum"] = s.NativeShowNum;
    j["NativeClickNum"] = s.NativeClickNum;
    j["HalfInterstitialShowNum"] = s.HalfInterstitialShowNum;
    j["HalfInterstitialClickNum"] = s.HalfInterstitialClickNum;
    j["FullScreenShowNum"] = s.FullScreenShowNum;
    j["FullScreenClickNum"] = s.FullScreenClickNum;
    j["RewardedShowNum"] = s.RewardedShowNum;
    j["RewardedClickNum"] = s.RewardedClickNum;
    return j.dump();
}

}  // namespace

RuntimeDebugTool* RuntimeDebugTool::Instance() {
    if (RuntimeDebugTool* tool = Existing()) return tool;
    Engine::GameObject* g = Engine::GameObject::Create("RuntimeDebugTool");
    RuntimeDebugTool* tool = g->AddComponent<RuntimeDebugTool>();
    // Set here and not only in the start step, which runs a frame later, so a second call in the
    // same frame finds this tool instead of making another.
    s_instance() = tool;
    return tool;
}

RuntimeDebugTool* RuntimeDebugTool::Existing() {
    return s_instance().Get();
}

void RuntimeDebugTool::Install() {
    // Nothing is built at install time; the tool appears when the opener is first called.
    Pellimorne::App::MainWindow::SetDebugToolOpener([] { Instance(); });
}

const DebuggerType& RuntimeDebugTool::StaticDebuggerType() {
    // Declaration order, so that the two commands of one priority keep theirs.
    static const DebuggerType type = [] {
        // Linking the base type keeps its commands, such as HelloWorld, available beside these.
        DebuggerType t("RuntimeDebugTool", &Debugger::StaticDebuggerType());
        // Lower priorities come first on the page, so the numbers from -1005 to -1001 give the
        // button order.
        t.Add("Common_ShowUserInfo", &RuntimeDebugTool::Common_ShowUserInfo,
              DebuggerButtonDebugAttribute{"基本信息", -1005});
        t.Add("Common_OpenQAMode", &RuntimeDebugTool::Common_OpenQAMode,
              DebuggerButtonDebugAttribute{"QA模式开", -1004});
        t.Add("Common_CloseQAMode", &RuntimeDebugTool::Common_CloseQAMode,
              DebuggerButtonDebugAttribute{"QA模式关", -1003});
        t.Add("Common_ShowRankTime", &RuntimeDebugTool::Common_ShowRankTime,
              DebuggerButtonDebugAttribute{"时长排行", -1002});
        t.Add("Common_ShowAdInfo", &RuntimeDebugTool::Common_ShowAdInfo,
              DebuggerButtonDebugAttribute{"广告信息", -1001});
        t.Add("Common_SMss", &RuntimeDebugTool::Common_SMss,
              DebuggerButtonDebugAttribute{"数盟", -1001});
        return t;
    }();
    return type;
}

const DebuggerType& RuntimeDebugTool::GetDebuggerType() const {
    return StaticDebuggerType();
}

void RuntimeDebugTool::StartForPartialCustomMethods() {
    Debugger::StartForPartialCustomMethods();
    // A tool added to an object without going through Instance becomes the known one here.
    s_instance() = this;
}

void RuntimeDebugTool::OnDestroy() {
    Debugger::OnDestroy();
    // Clears only its own entry, so the end of one tool can't drop the handle to another.
    if (s_instance().Get() == this) s_instance() = nullptr;
}

// Stores the app's version code in the records and shows nothing; without a record component it
// does nothing.
void RuntimeDebugTool::Common_ShowUserInfo() {
    if (auto* records = Pellimorne::AppComponent::AppBoot::DataRecord())
        records->SetInt("CurrentVerCode",
                        Pellimorne::Framework::AppConfig::Instance().VersionCode());
}

void RuntimeDebugTool::Common_OpenQAMode() {}

void RuntimeDebugTool::Common_CloseQAMode() {}

void RuntimeDebugTool::Common_ShowRankTime() {
    Pellimorne::App::H5Mgr::Instance()->OpenRankTime();
}

void RuntimeDebugTool::Common_ShowAdInfo() {
    auto* ads = Pellimorne::App::AppData::AdData();
    if (!ads) {
        Engine::Debug::LogWarning("No ad statistics: the app's records are not loaded.");
        return;
    }
    // A reference to the live data, so each press prints the counters as they stand at that
    // moment.
    const Pellimorne::App::AdData& data = ads->Data();
    Pellimorne::Framework::Log::Error("\n\r current: " + StatisticsJson(data.CurrentStatistics) +
                                      "\n\r today: " + StatisticsJson(data.TodayStatistics));
}

void RuntimeDebugTool::Common_SMss() {
    // The first action ignores its value and the second is null, so an answer changes nothing
    // here. The actions are set before the request, which receives the member's address.
    m_deviceValidCallback.SetActions([](int32_t) {}, nullptr);
    Pellimorne::Framework::SDKTools::Instance()->GetDeviceValidInfo(&m_deviceValidCallback);
}
