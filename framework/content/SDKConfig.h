#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SettingsAsset.h"

namespace vaxo {
class AssetRequest;
}

namespace Pellimorne::Framework {

// One analytics service's settings: whether it runs on each platform, and the adapter class
// that serves it.
class SDKConfigAdapter {
public:
    virtual ~SDKConfigAdapter() = default;
    bool isAndroidEnable = true;
    bool isIOSEnable = true;
    virtual std::string AdapterFullName() const { return ""; }
    virtual std::string AdapterName() const { return ""; }
};

class UmengAnalyzeConfig : public SDKConfigAdapter {
public:
    bool isDebug = false;
    std::string androidAppKey, iOSAppKey, androidAppKey_DEBUG, iOSAppKey_DEBUG;
    std::string AdapterFullName() const override {
        return "Pellimorne.App.UmengAnalyzeAdapter, Pellimorne.App, Version=0.0.0.0, "
               "Culture=neutral, PublicKeyToken=null";
    }
    std::string AdapterName() const override { return "Pellimorne.App.UmengAnalyzeAdapter"; }
};

class SensorsAnalyzeConfig : public SDKConfigAdapter {
public:
    std::string AdapterFullName() const override {
        return "Pellimorne.App.SensorsAnalyzeAdapter, Pellimorne.App, Version=0.0.0.0, "
               "Culture=neutral, PublicKeyToken=null";
    }
    std::string AdapterName() const override { return "Pellimorne.App.SensorsAnalyzeAdapter"; }
};

class RangersAnalyzeConfig : public SDKConfigAdapter {
public:
    std::string AdapterFullName() const override {
        return "Pellimorne.App.RangersAnalyzeAdapter, Pellimorne.App, Version=0.0.0.0, "
               "Culture=neutral, PublicKeyToken=null";
    }
    std::string AdapterName() const override { return "Pellimorne.App.RangersAnalyzeAdapter"; }
};

class TalkingDataAnalyzeConfig : public SDKConfigAdapter {
public:
    bool isDebug = false;
    std::string appID;
    std::string AdapterFullName() const override {
        return "Pellimorne.Framework.DataAnalyze.TalkingDataAnalyzeAdapter";
    }
};

class BuglyAnalyzeConfig : public SDKConfigAdapter {
public:
    bool isDebug = false;
    std::string androidAppId, iOSAppId;
    std::string AdapterFullName() const override {
        return "Pellimorne.Framework.DataAnalyze.BuglyDataAnalyzeAdapter";
    }
};

class FireBaseAnalyzeConfig : public SDKConfigAdapter {
public:
    std::string AdapterFullName() const override {
        return "Pellimorne.App.FireBaseAnalyzeAdapter, Pellimorne.App, Version=0.0.0.0, "
               "Culture=neutral, PublicKeyToken=null";
    }
    std::string AdapterName() const override { return "Pellimorne.App.FireBaseAnalyzeAdapter"; }
};

class DataAnalyzeConfig {
public:
    UmengAnalyzeConfig umengAnalyzeConfig;
    SensorsAnalyzeConfig sensorsAnalyzeConfig;
    RangersAnalyzeConfig rangersAnalyzeConfig;
    TalkingDataAnalyzeConfig talkingDataConfig;
    BuglyAnalyzeConfig buglyAnalyzeConfig;
    FireBaseAnalyzeConfig fireBaseAnalyzeConfig;

    // The six entries in their order.
    std::vector<const SDKConfigAdapter*> Entries() const {
        return {&umengAnalyzeConfig, &sensorsAnalyzeConfig, &rangersAnalyzeConfig,
                &talkingDataConfig,  &buglyAnalyzeConfig,   &fireBaseAnalyzeConfig};
    }
};

// The SDK settings asset: a JSON object whose "dataAnalyzeConfig" holds one object per service
// under the field names above. A field of the wrong kind keeps its default (logged).
class SDKConfig : public Engine::SettingsAsset {
    PELLI_TYPE(SDKConfig, "Pellimorne.Framework.SDKConfig")
public:
    static constexpr const char* kFolder = "Assets/Res/AssetBundle/FileBundle/SDK/";
    static constexpr const char* kName = "SDKConfig";

    DataAnalyzeConfig dataAnalyzeConfig;

    // Loaded on first use, synchronously through the asset system; the request is kept, so the
    // asset stays loaded. Null when the asset is missing (the request's error is logged).
    static SDKConfig* Instance();
    // Forgets the loaded settings.
    static void Unload();
    // Reads the settings from the asset's JSON.
    void ReadFields();
};

}  // namespace Pellimorne::Framework
