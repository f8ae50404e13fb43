/*
 * Loads the SDK settings asset once and copies its JSON into typed settings per service. Instance
 * asks the asset system for the asset, keeps the request and the result in one shared state and
 * has ReadFields fill the fields. Unload clears that state, so the next Instance call loads again.
 * Absent entries and fields keep their defaults.
 */
#include "framework/content/SDKConfig.h"

#include "framework/content/AssetRequest.h"
#include "framework/content/Assets.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::Framework {

namespace {

struct State {
    std::shared_ptr<vaxo::AssetRequest> request;
    std::shared_ptr<SDKConfig> instance;
    // Set before the load, so a missing asset is asked for once and not on every Instance call
    // until Unload.
    bool tried = false;
};

State& S() {
    // Allocated and never deleted, so its destructor does not run at program exit, whatever order
    // other statics are destroyed in.
    static State& s = *new State();
    return s;
}

template <class T>
void Field(const nlohmann::json& object, const char* name, T& value) {
    auto it = object.find(name);
    if (it == object.end()) return;
    try {
        // On a kind mismatch get throws before the assignment, so "isDebug": "yes" leaves the flag
        // at false and the remaining fields are still read.
        value = it->get<T>();
    } catch (const std::exception&) {
        Log::Error(std::string("SDKConfig: the field ") + name + " has the wrong kind");
    }
}

void Common(const nlohmann::json& o, SDKConfigAdapter& c) {
    Field(o, "isAndroidEnable", c.isAndroidEnable);
    Field(o, "isIOSEnable", c.isIOSEnable);
}

const nlohmann::json& Entry(const nlohmann::json& config, const char* name) {
    // Static, so the returned reference stays valid. A service that is missing or not an object
    // reads as an empty one, in which Field finds nothing.
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = config.find(name);
    return it != config.end() && it->is_object() ? *it : empty;
}

}  // namespace

void SDKConfig::ReadFields() {
    auto it = Fields().find("dataAnalyzeConfig");
    if (it == Fields().end() || !it->is_object()) return;
    const nlohmann::json& c = *it;
    DataAnalyzeConfig& d = dataAnalyzeConfig;
    {
        const auto& o = Entry(c, "umengAnalyzeConfig");
        Common(o, d.umengAnalyzeConfig);
        Field(o, "isDebug", d.umengAnalyzeConfig.isDebug);
        Field(o, "androidAppKey", d.umengAnalyzeConfig.androidAppKey);
        Field(o, "iOSAppKey", d.umengAnalyzeConfig.iOSAppKey);
        Field(o, "androidAppKey_DEBUG", d.umengAnalyzeConfig.androidAppKey_DEBUG);
        Field(o, "iOSAppKey_DEBUG", d.umengAnalyzeConfig.iOSAppKey_DEBUG);
    }
    Common(Entry(c, "sensorsAnalyzeConfig"), d.sensorsAnalyzeConfig);
    Common(Entry(c, "rangersAnalyzeConfig"), d.rangersAnalyzeConfig);
    {
        const auto& o = Entry(c, "talkingDataConfig");
        Common(o, d.talkingDataConfig);
        Field(o, "isDebug", d.talkingDataConfig.isDebug);
        Field(o, "appID", d.talkingDataConfig.appID);
    }
    {
        const auto& o = Entry(c, "buglyAnalyzeConfig");
        Common(o, d.buglyAnalyzeConfig);
        Field(o, "isDebug", d.buglyAnalyzeConfig.isDebug);
        Field(o, "androidAppId", d.buglyAnalyzeConfig.androidAppId);
        Field(o, "iOSAppId", d.buglyAnalyzeConfig.iOSAppId);
    }
    Common(Entry(c, "fireBaseAnalyzeConfig"), d.fireBaseAnalyzeConfig);
}

SDKConfig* SDKConfig::Instance() {
    State& s = S();
    if (s.instance || s.tried) return s.instance.get();
    s.tried = true;
    const std::string path = Utility::Text::Format("{0}{1}.asset", kFolder, kName);
    s.request = vaxo::Assets::LoadAsset(path, SDKConfig::StaticType());
    auto loaded = s.request ? s.request->GetAsset<SDKConfig>() : nullptr;
    if (loaded) {
        s.instance = loaded;
        s.instance->ReadFields();
    }
    return s.instance.get();
}

void SDKConfig::Unload() {
    State& s = S();
    if (s.request) vaxo::Assets::UnloadAsset(s.request);
    // Also clears tried, which allows a new load after a failed one. Pointers handed out by
    // Instance must not be used past this point.
    s = State();
}

}  // namespace Pellimorne::Framework
