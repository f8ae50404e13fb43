/*
 * Translates the game's analytics calls into calls on the static RangersDataAPI. Window and custom
 * events are built here as an event name with optional JSON properties and go out through Track,
 * while ads, levels, login and registration use the API's own functions. Ad calls first turn the
 * type into its name and the id text into a number with shared helpers. The methods with empty
 * bodies send nothing, and no method keeps state for another.
 */
#include "app/cash/RangersAnalyzeAdapter.h"

#include "app/cash/AnalyzeAdapterSupport.h"
#include "framework/content/RangersDataAPI.h"

namespace Pellimorne::App {

namespace {

using Framework::RangersDataAPI;
using Framework::DataAnalyze::AdTypeName;
using Json = nlohmann::ordered_json;

}  // namespace

void RangersAnalyzeAdapter::Init() {
    RangersDataAPI::init();
}

// All the set-up done here is in Init, so this step has nothing left to start.
void RangersAnalyzeAdapter::PrivacyOkInit() {}

// The name is put together from the panel, so "Shop" gives "ui_Shop_open". EndWindow uses the same
// prefix with "_close"; change both together or the pair no longer matches.
void RangersAnalyzeAdapter::BeginWindow(const std::string& panelName) {
    RangersDataAPI::Track("ui_" + panelName + "_open");
}

void RangersAnalyzeAdapter::EndWindow(const std::string& panelName,
                                      const std::string& durationMiliseconds) {
    // The duration stays the string it came in as, so the property is JSON text and not a number.
    RangersDataAPI::Track("ui_" + panelName + "_close", Json{{"duration", durationMiliseconds}});
}

void RangersAnalyzeAdapter::AdBtnShow(AdType adType, const std::string& adPosition,
                                      const std::string& adId) {
    // The API takes two leading type arguments, and both get the same name.
    RangersDataAPI::AdBtnShow(AdTypeName(adType), AdTypeName(adType), adPosition,
                              AnalyzeSupport::AdIdNumber(adId));
}

void RangersAnalyzeAdapter::AdBtnClick(AdType adType, const std::string& adPosition,
                                       const std::string& adId) {
    RangersDataAPI::AdBtnClick(AdTypeName(adType), AdTypeName(adType), adPosition,
                               AnalyzeSupport::AdIdNumber(adId));
}

void RangersAnalyzeAdapter::OnAdLoad(AdType, const std::string&, const std::string&, bool) {}

// The third argument is the ad platform here, where the button events pass the position. The
// unnamed flag is not read, so the event goes out whether it is true or false.
void RangersAnalyzeAdapter::OnAdShow(AdType adType, const std::string& adPlatform,
                                     const std::string& adId, bool) {
    RangersDataAPI::AdShow(AdTypeName(adType), AdTypeName(adType), adPlatform,
                           AnalyzeSupport::AdIdNumber(adId));
}

void RangersAnalyzeAdapter::OnAdShowEnd(AdType adType, const std::string& adPlatform,
                                        const std::string& adId, const std::string& result) {
    // The result goes before the ad id, the reverse of this method's own parameter order.
    RangersDataAPI::AdShowEnd(AdTypeName(adType), AdTypeName(adType), adPlatform, result,
                              AnalyzeSupport::AdIdNumber(adId));
}

void RangersAnalyzeAdapter::OnAdClick(AdType, const std::string&, const std::string&) {}
void RangersAnalyzeAdapter::UserFirstInstall() {}
void RangersAnalyzeAdapter::UserAppOpen() {}

void RangersAnalyzeAdapter::Register() {
    RangersDataAPI::Register("tovik");
}

void RangersAnalyzeAdapter::Login() {
    // The uid is asked for at each call and not kept, so a later login sends whatever Uid()
    // returns then.
    RangersDataAPI::Login(AnalyzeSupport::Uid());
}

void RangersAnalyzeAdapter::StartLevel(const std::string& level) {
    RangersDataAPI::StartLevel(level);
}

void RangersAnalyzeAdapter::FinishLevel(const std::string& level) {
    RangersDataAPI::FinishLevel(level, 1);
}

void RangersAnalyzeAdapter::FailLevel(const std::string& level) {
    RangersDataAPI::FailLevel(level, 1);
}

void RangersAnalyzeAdapter::Pay(double, int32_t, double) {}

void RangersAnalyzeAdapter::Pay(double, int32_t, const std::string&, int32_t, double) {
    RangersDataAPI::Pay("money", "cash", "001", 1, "coin", "¥", true, 1);
}

void RangersAnalyzeAdapter::Buy(const std::string&, int32_t, double) {}
void RangersAnalyzeAdapter::Achieve(const std::string&, int32_t, double) {}
void RangersAnalyzeAdapter::Use(const std::string&, int32_t, double) {}

void RangersAnalyzeAdapter::CustomEventCount(const std::string& eventId) {
    RangersDataAPI::Track(eventId);
}

void RangersAnalyzeAdapter::CustomEventCount(const std::string& eventId, const std::string& label) {
    RangersDataAPI::Track(eventId, Json{{"label", label}});
}

void RangersAnalyzeAdapter::CustomEventCount(const std::string& eventId,
                                             const AnalyzeAttributes& attributes) {
    RangersDataAPI::Track(eventId, Json(attributes));
}

void RangersAnalyzeAdapter::CustomEventValue(const std::string& eventId,
                                             const AnalyzeAttributes& attributes, int32_t value) {
    // Works on a copy because the caller's attributes are const. The value is written last, so it
    // replaces an attribute that is also called "value": an entry of 9 with a value argument of 5
    // is sent as 5.
    Json properties = attributes;
    properties["value"] = value;
    RangersDataAPI::Track(eventId, properties);
}

}  // namespace Pellimorne::App
