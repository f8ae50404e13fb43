/*
 * Passes settings and the user id to a native reporting agent as recorded calls. Init configures
 * the agent before starting it and then turns on its exception handler; Login adds the user
 * separately.
 */
#include "framework/content/BuglyDataAnalyzeAdapter.h"

#include "engine/native/NativeCalls.h"
#include "framework/content/SDKConfig.h"
#include "framework/content/SDKTools.h"
#include "framework/core/FrameworkBoot.h"
#include "framework/data/AppConfig.h"
#include "framework/data/IDataRecordManager.h"

namespace Pellimorne::Framework::DataAnalyze {

void BuglyDataAnalyzeAdapter::Init() {
    // Stays at its defaults when there is no SDKConfig instance, and the agent is started all the
    // same.
    BuglyAnalyzeConfig settings;
    if (SDKConfig* config = SDKConfig::Instance())
        settings = config->dataAnalyzeConfig.buglyAnalyzeConfig;
    // Reports from the error level up, no user yet, no delay, the app is not quit after one.
    Engine::NativeCalls::Record(kAgent, "configure",
                                {settings.isDebug, SDKTools::Instance()->GetChannelID(),
                                 AppConfig::Instance().AppVersion(), "error"});
    Engine::NativeCalls::Record(kAgent, "start", {settings.androidAppId});
    Engine::NativeCalls::Record(kAgent, "enableExceptionHandler");
}

void BuglyDataAnalyzeAdapter::Login() {
    auto* record = FrameworkBoot::GetModule<IDataRecordManager>();
    // The uid is read at this moment, so it must be stored before Login; without a record module
    // the call is still made, with an empty id.
    Engine::NativeCalls::Record(kAgent, "setUserId", {record ? record->GetString("uid", "") : ""});
}

}  // namespace Pellimorne::Framework::DataAnalyze
