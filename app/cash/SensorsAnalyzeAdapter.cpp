/*
 * Turns the game's analytics calls into Sensors events. The public calls build an internal event
 * name and a JSON text of arguments, and AutoShootEvent or IdEvent looks that name up in the
 * sensor table and sends the table's event name with its content and module ids. A name the table
 * does not list is dropped without a log, and so is any event before Login sets _isLogined. Init
 * has to run first, because it fetches the table both paths need.
 */
#include "app/cash/SensorsAnalyzeAdapter.h"

#include "app/cash/AnalyzeAdapterSupport.h"
#include "framework/content/SensorsDataAPI.h"
#include "framework/core/UtilityText.h"

namespace Pellimorne::App {

namespace {

using Framework::DataAnalyze::AdTypeName;
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys in the order the caller wrote them. dump() throws on a string
// that is not valid UTF-8.
std::string ArgsText(const Json& args) {
    return args.dump();
}

// Amounts and prices travel as JSON strings, not numbers; this makes the text for the double ones.
std::string Number(double value) {
    return Framework::Utility::Text::Format("{0}", value);
}

}  // namespace

void SensorsAnalyzeAdapter::Init() {
    Framework::SensorsDataAPI::init();
    // The table is fetched once and the pointer kept. A null table is allowed: both senders test
    // for it and drop the event.
    _tableCategory = AnalyzeSupport::SensorTable();
}

void SensorsAnalyzeAdapter::PrivacyOkInit() {}

void SensorsAnalyzeAdapter::AutoShootEvent(const std::string& eventName, const std::string& args) {
    // The listing check also protects the [] lookups below: on an unknown name they would insert
    // empty entries, and IsListed would then accept that name from the next call on.
    if (_tableCategory == nullptr || !_tableCategory->IsListed(eventName)) return;
    ShootEvent(_tableCategory->GetNameID[eventName], _tableCategory->GetContentID[eventName],
               _tableCategory->GetModuleID[eventName], args);
}

void SensorsAnalyzeAdapter::ShootEvent(const std::string& name, int32_t content, int32_t module,
                                       const std::string& args) {
    if (!_isLogined) return;
    Json properties = {{"content_id", content}, {"module", module}};
    // The arguments are already JSON text and go in as one string property, not as nested fields.
    // With no arguments the property is left out.
    if (!args.empty()) properties["args"] = args;
    Framework::SensorsDataAPI::Track(name, properties);
}

// Does the work of AutoShootEvent and ShootEvent in one step, for the user and custom events. The
// id is the table's originName, not the name that is sent.
void SensorsAnalyzeAdapter::IdEvent(const std::string& eventId, const std::string& args) {
    if (!_isLogined) return;
    if (_tableCategory == nullptr || !_tableCategory->IsListed(eventId)) return;
    Json properties = {{"content_id", _tableCategory->GetContentID[eventId]},
                       {"module", _tableCategory->GetModuleID[eventId]}};
    if (!args.empty()) properties["args"] = args;
    Framework::SensorsDataAPI::Track(_tableCategory->GetNameID[eventId], properties);
}

void SensorsAnalyzeAdapter::BeginWindow(const std::string& panelName) {
    // The panel name becomes part of the key: for a panel "Shop" the table needs a row with the
    // originName "ui_Shop_open".
    AutoShootEvent("ui_" + panelName + "_open", "");
}

void SensorsAnalyzeAdapter::EndWindow(const std::string& panelName,
                                      const std::string& durationMiliseconds) {
    AutoShootEvent("ui_" + panelName + "_close", ArgsText({{"duration", durationMiliseconds}}));
}

void SensorsAnalyzeAdapter::AdBtnShow(AdType adType, const std::string& adPosition,
                                      const std::string& adId) {
    AutoShootEvent(
        "ad_btnshow",
        ArgsText({{"adtype", AdTypeName(adType)}, {"adPosition", adPosition}, {"adId", adId}}));
}

void SensorsAnalyzeAdapter::AdBtnClick(AdType adType, const std::string& adPosition,
                                       const std::string& adId) {
    AutoShootEvent(
        "ad_btnclick",
        ArgsText({{"adtype", AdTypeName(adType)}, {"adPosition", adPosition}, {"adId", adId}}));
}

void SensorsAnalyzeAdapter::OnAdLoad(AdType adType, const std::string&, const std::string& adId,
                                     bool isSuccess) {
    // The ad type is part of the event name, so each type needs its own table row. The ad id is
    // the key itself: a successful load of "a1" sends {"a1":"1"}, a failed one {"a1":"0"}. The
    // position is not sent.
    AutoShootEvent("ad_load_" + AdTypeName(adType), ArgsText({{adId, isSuccess ? "1" : "0"}}));
}

void SensorsAnalyzeAdapter::OnAdShow(AdType adType, const std::string&, const std::string& adId,
                                     bool playSuccess) {
    AutoShootEvent("ad_show_" + AdTypeName(adType), ArgsText({{adId, playSuccess ? "1" : "0"}}));
}

void SensorsAnalyzeAdapter::OnAdShowEnd(AdType adType, const std::string&, const std::string& adId,
                                        const std::string& result) {
    AutoShootEvent("ad_showend_" + AdTypeName(adType), ArgsText({{adId, result}}));
}

void SensorsAnalyzeAdapter::OnAdClick(AdType adType, const std::string&, const std::string& adId) {
    // Here the ad id is the value under a fixed "id" key, unlike in the load and show events.
    AutoShootEvent("ad_click_" + AdTypeName(adType), ArgsText({{"id", adId}}));
}

// Like UserAppOpen and Register, this sends only once Login has run; an earlier call is not queued
// for later.
void SensorsAnalyzeAdapter::UserFirstInstall() {
    if (_isLogined) IdEvent("user_install", "");
}

void SensorsAnalyzeAdapter::UserAppOpen() {
    if (_isLogined) IdEvent("user_open", "");
}

void SensorsAnalyzeAdapter::Register() {
    if (_isLogined) IdEvent("user_register", "");
}

void SensorsAnalyzeAdapter::Login() {
    // Set before the event below, since IdEvent drops everything while the flag is false. The user
    // id is also handed over first, so the login event follows it.
    _isLogined = true;
    Framework::SensorsDataAPI::Login(AnalyzeSupport::Uid());
    IdEvent("user_login", "");
}

void SensorsAnalyzeAdapter::StartLevel(const std::string&) {
    // The level is not part of the event, which tells that one started but not which; the end and
    // fail events do the same.
    AutoShootEvent("level_start", "");
}

void SensorsAnalyzeAdapter::FinishLevel(const std::string&) {
    AutoShootEvent("level_end", "");
}

void SensorsAnalyzeAdapter::FailLevel(const std::string&) {
    AutoShootEvent("level_fail", "");
}

void SensorsAnalyzeAdapter::Pay(double cash, int32_t, double coin) {
    AutoShootEvent("user_pay", ArgsText({{"cash", Number(cash)}, {"coin", Number(coin)}}));
}

void SensorsAnalyzeAdapter::Pay(double cash, int32_t, const std::string& item, int32_t amount,
                                double price) {
    // Shares "user_pay" with the other overload, so a reader of the data tells them apart by their
    // arguments: item, amount and price here, coin there.
    AutoShootEvent("user_pay", ArgsText({{"cash", Number(cash)},
                                         {"item", item},
                                         {"amount", std::to_string(amount)},
                                         {"price", Number(price)}}));
}

void SensorsAnalyzeAdapter::Buy(const std::string& item, int32_t amount, double price) {
    AutoShootEvent(
        "user_buy",
        ArgsText({{"item", item}, {"amount", std::to_string(amount)}, {"price", Number(price)}}));
}

void SensorsAnalyzeAdapter::Achieve(const std::string& item, int32_t amount, double price) {
    AutoShootEvent(
        "user_achieve",
        ArgsText({{"item", item}, {"amount", std::to_string(amount)}, {"price", Number(price)}}));
}

void SensorsAnalyzeAdapter::Use(const std::string& item, int32_t amount, double price) {
    AutoShootEvent(
        "user_use",
        ArgsText({{"item", item}, {"amount", std::to_string(amount)}, {"price", Number(price)}}));
}

void SensorsAnalyzeAdapter::CustomEventCount(const std::string& eventId) {
    IdEvent(eventId, "");
}

void SensorsAnalyzeAdapter::CustomEventCount(const std::string& eventId, const std::string& label) {
    // The label is wrapped in an object, so the arguments stay JSON as in the other events: "a"
    // becomes {"label":"a"}.
    IdEvent(eventId, ArgsText({{"label", label}}));
}

void SensorsAnalyzeAdapter::CustomEventCount(const std::string& eventId,
                                             const AnalyzeAttributes& attributes) {
    IdEvent(eventId, ArgsText(Json(attributes)));
}

void SensorsAnalyzeAdapter::CustomEventValue(const std::string& eventId,
                                             const AnalyzeAttributes& attributes, int32_t value) {
    Json args = attributes;
    // Written after the attributes are copied, so it replaces an attribute of the same name. It
    // goes in as a number, not as text.
    args["value"] = value;
    IdEvent(eventId, ArgsText(args));
}

}  // namespace Pellimorne::App
