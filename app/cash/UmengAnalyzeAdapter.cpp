/*
 * Turns the game's analytics events into calls recorded under "umeng". Init loads the event table
 * and PrivacyOkInit deciphers the app key and records the SDK's start. Events pass through Listed,
 * mostly by way of IdEvent or AttributeEvent, and an id the table does not list is dropped without
 * a trace. The sign-in, level, payment and item calls skip the table and are recorded each time.
 * Both kinds end in Sdk, the one place that writes a record.
 */
#include "app/cash/UmengAnalyzeAdapter.h"

#include "app/cash/AnalyzeAdapterSupport.h"
#include "engine/native/NativeCalls.h"
#include "framework/content/SDKConfig.h"
#include "framework/content/SDKTools.h"
#include "framework/core/Log.h"
#include "framework/data/ClientSecrets.h"
#include "framework/data/EncryptHelper.h"

namespace Pellimorne::App {

namespace {

using Json = nlohmann::ordered_json;

// The Umeng SDK has no provider here: its calls are recorded with the other native calls.
void Sdk(const char* call, Json args = Json::array()) {
    // The braces at the call sites build a JSON array, so arguments are known by position and
    // their order is part of the record.
    Engine::NativeCalls::Record("umeng", call, std::move(args));
}

// Clears the shared AES pair however the decipher ends, so no later user inherits it.
struct AesPairScope {
    // A pair set earlier is overwritten here, and the destructor clears the pair rather than
    // bringing the earlier one back.
    AesPairScope(const std::string& key, const std::string& vector) {
        Framework::EncryptHelper::Instance()->SetAesKey(key, vector);
    }
    ~AesPairScope() { Framework::EncryptHelper::Instance()->SetAesKey(std::nullopt, std::nullopt); }
};

}  // namespace

// Has to run before the first event, since Listed refuses every id while there is no table.
void UmengAnalyzeAdapter::Init() {
    _tableCategory = AnalyzeSupport::SensorTable();
}

void UmengAnalyzeAdapter::PrivacyOkInit() {
    Framework::UmengAnalyzeConfig settings;
    if (auto* config = Framework::SDKConfig::Instance())
        settings = config->dataAnalyzeConfig.umengAnalyzeConfig;
    const std::string channel = Framework::SDKTools::Instance()->GetChannelID();
    // The analytics key pair is a client secret like the others, kept in the secrets asset.
    const auto key = Framework::ClientSecrets::Get("analyticsAesKey");
    const auto vector = Framework::ClientSecrets::Get("analyticsAesVector");
    // Half a pair is of no use, so a missing secret ends the start here, with neither a log line
    // nor an init record.
    if (!key || !vector) return;
    std::optional<std::string> appKey;
    std::string error;
    {
        // The inner block ends the scope before the result is looked at, so the pair is already
        // cleared when a failure is logged.
        AesPairScope pair(*key, *vector);
        appKey = Framework::EncryptHelper::Instance()->UnAesStr(settings.androidAppKey, &error);
    }
    if (!appKey) {
        Framework::Log::Error("the analytics app key does not decipher: " + error);
        return;
    }
    // The app key is a secret of the SDK: the record notes only that one was given.
    Sdk("init", {appKey->empty() ? "" : "<app key>", channel});
    Sdk("setLogEnabled", {settings.isDebug});
}

bool UmengAnalyzeAdapter::Listed(const std::string& eventId) const {
    return _tableCategory != nullptr && _tableCategory->IsListed(eventId);
}

void UmengAnalyzeAdapter::IdEvent(const std::string& eventId) {
    if (Listed(eventId)) Sdk("event", {eventId});
}

void UmengAnalyzeAdapter::AttributeEvent(const std::string& eventId,
                                         const AnalyzeAttributes& attributes) {
    if (Listed(eventId)) Sdk("event", {eventId, Json(attributes)});
}

// For the panel "ShareWindow" the id is "ui_ShareWindow_open". If it is not listed, the page start
// is left out as well. EndWindow looks up its own "_close" id, so a page start has its matching
// end only when the table lists both.
void UmengAnalyzeAdapter::BeginWindow(const std::string& panelName) {
    const std::string id = "ui_" + panelName + "_open";
    if (!Listed(id)) return;
    Sdk("onPageStart", {panelName});
    IdEvent(id);
}

void UmengAnalyzeAdapter::EndWindow(const std::string& panelName,
                                    const std::string& durationMiliseconds) {
    const std::string id = "ui_" + panelName + "_close";
    if (!Listed(id)) return;
    Sdk("onPageEnd", {panelName});
    // The duration stays the string the caller gave; nothing is parsed or converted.
    AttributeEvent(id, {{"duration", durationMiliseconds}});
}

void UmengAnalyzeAdapter::AdBtnShow(AdType adType, const std::string& adPosition,
                                    const std::string& adId) {
    AttributeEvent("ad_btnshow", {{"adtype", Framework::DataAnalyze::AdTypeName(adType)},
                                  {"adPosition", adPosition},
                                  {"adId", adId}});
}

void UmengAnalyzeAdapter::AdBtnClick(AdType adType, const std::string& adPosition,
                                     const std::string& adId) {
    AttributeEvent("ad_btnclick", {{"adtype", Framework::DataAnalyze::AdTypeName(adType)},
                                   {"adPosition", adPosition},
                                   {"adId", adId}});
}

// The ad type becomes part of the event id, so each type needs its own table entry. The ad id is
// the attribute's key and the outcome its value: a failed load of "a1" gives "a1" with "0". The
// position is not recorded.
void UmengAnalyzeAdapter::OnAdLoad(AdType adType, const std::string&, const std::string& adId,
                                   bool isSuccess) {
    AttributeEvent("ad_load_" + Framework::DataAnalyze::AdTypeName(adType),
                   {{adId, isSuccess ? "1" : "0"}});
}

void UmengAnalyzeAdapter::OnAdShow(AdType adType, const std::string&, const std::string& adId,
                                   bool playSuccess) {
    AttributeEvent("ad_show_" + Framework::DataAnalyze::AdTypeName(adType),
                   {{adId, playSuccess ? "1" : "0"}});
}

void UmengAnalyzeAdapter::OnAdShowEnd(AdType adType, const std::string&, const std::string& adId,
                                      const std::string& result) {
    AttributeEvent("ad_showend_" + Framework::DataAnalyze::AdTypeName(adType), {{adId, result}});
}

void UmengAnalyzeAdapter::OnAdClick(AdType adType, const std::string&, const std::string& adId) {
    // Unlike the load and show events, the ad id is the value here, under the fixed key "id".
    AttributeEvent("ad_click_" + Framework::DataAnalyze::AdTypeName(adType), {{"id", adId}});
}

void UmengAnalyzeAdapter::UserFirstInstall() {
    IdEvent("user_install");
}

void UmengAnalyzeAdapter::UserAppOpen() {
    IdEvent("user_open");
}

void UmengAnalyzeAdapter::Register() {
    IdEvent("user_register");
}

void UmengAnalyzeAdapter::Login() {
    // Recorded even when the table does not list "user_login", so the sign-in does not depend on
    // the event table.
    Sdk("onProfileSignIn", {AnalyzeSupport::Uid()});
    IdEvent("user_login");
}

void UmengAnalyzeAdapter::StartLevel(const std::string& level) {
    Sdk("startLevel", {level});
}

void UmengAnalyzeAdapter::FinishLevel(const std::string& level) {
    Sdk("finishLevel", {level});
}

void UmengAnalyzeAdapter::FailLevel(const std::string& level) {
    Sdk("failLevel", {level});
}

// Both overloads record "pay" and differ only in their arguments: three here, five when an item is
// bought.
void UmengAnalyzeAdapter::Pay(double cash, int32_t source, double coin) {
    Sdk("pay", {cash, source, coin});
}

void UmengAnalyzeAdapter::Pay(double cash, int32_t source, const std::string& item, int32_t amount,
                              double price) {
    Sdk("pay", {cash, source, item, amount, price});
}

void UmengAnalyzeAdapter::Buy(const std::string& item, int32_t amount, double price) {
    Sdk("buy", {item, amount, price});
}

void UmengAnalyzeAdapter::Achieve(const std::string& item, int32_t amount, double price) {
    // Recorded under the name "bonus", with a constant fourth argument that callers cannot set.
    Sdk("bonus", {item, amount, price, 10});
}

void UmengAnalyzeAdapter::Use(const std::string& item, int32_t amount, double price) {
    Sdk("use", {item, amount, price});
}

void UmengAnalyzeAdapter::CustomEventCount(const std::string& eventId) {
    IdEvent(eventId);
}

void UmengAnalyzeAdapter::CustomEventCount(const std::string& eventId, const std::string& label) {
    // The second argument is a plain string here, where AttributeEvent puts the attributes, so a
    // reader of "event" records has to tell the two apart by type.
    if (Listed(eventId)) Sdk("event", {eventId, label});
}

void UmengAnalyzeAdapter::CustomEventCount(const std::string& eventId,
                                           const AnalyzeAttributes& attributes) {
    AttributeEvent(eventId, attributes);
}

void UmengAnalyzeAdapter::CustomEventValue(const std::string& eventId,
                                           const AnalyzeAttributes& attributes, int32_t value) {
    // The value follows the attributes as a third argument and is not merged into them.
    if (Listed(eventId)) Sdk("event", {eventId, Json(attributes), value});
}

}  // namespace Pellimorne::App
