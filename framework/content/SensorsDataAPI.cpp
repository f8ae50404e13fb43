/*
 * Turns analytics calls into named records in the native call log, all under one bridge name. A
 * static call reaches the wrapper through W(), and the wrapper method chooses the recorded name
 * and the argument order before Call() files them. Optional properties pass through
 * ToBridgeArgument first. init() has to run before the first call.
 */
#include "framework/content/SensorsDataAPI.h"

#include "engine/native/NativeCalls.h"
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework {

namespace {

using Json = nlohmann::ordered_json;

// A braced list given as args becomes a JSON array in the order written, so {eventName} is
// recorded as ["t"] for event "t".
void Call(const char* method, Json args) {
    Engine::NativeCalls::Record(SensorsAnalyticsWrapper::kBridge, method, std::move(args));
}

}  // namespace

void SensorsAnalyticsWrapper::Login(const std::string& loginId) {
    Call("login", {loginId});
}

void SensorsAnalyticsWrapper::Logout() {
    // An explicit empty array, since empty braces would make a JSON null.
    Call("logout", Json::array());
}

void SensorsAnalyticsWrapper::SetGPSLocation(const std::string& city_key,
                                             const std::string& latitude,
                                             const std::string& longitude) {
    Call("setGPSLocation", {city_key, latitude, longitude});
}

void SensorsAnalyticsWrapper::Track(const std::string& eventName,
                                    const std::optional<AnalyticsProperties>& p) {
    Call("track", {eventName, DataAnalyticsUtils::ToBridgeArgument(p)});
}

void SensorsAnalyticsWrapper::Track(const std::string& custom, const std::string& eventName,
                                    const std::optional<AnalyticsProperties>& p) {
    Call("trackEvent", {custom, eventName, DataAnalyticsUtils::ToBridgeArgument(p)});
}

void SensorsAnalyticsWrapper::TrackTimerStart(const std::string& eventName) {
    // The recorded name differs from the method's own; the tests compare it literally.
    Call("trackTimerBegin", {eventName});
}

void SensorsAnalyticsWrapper::TrackTimerEnd(const std::string& eventName,
                                            const std::optional<AnalyticsProperties>& p) {
    Call("trackTimerEnd", {eventName, DataAnalyticsUtils::ToBridgeArgument(p)});
}

void SensorsAnalyticsWrapper::Flush() {
    Call("flush", Json::array());
}

// Calling this again replaces the wrapper, so a reference obtained earlier from W() must not be
// kept.
void SensorsDataAPI::init() {
    analyticsWrapper = std::make_unique<SensorsAnalyticsWrapper>(Instance()->isEnableLog);
}

SensorsAnalyticsWrapper& SensorsDataAPI::W() {
    if (!analyticsWrapper)
        throw PellimorneFrameworkException("SensorsDataAPI is used before init().");
    return *analyticsWrapper;
}

}  // namespace Pellimorne::Framework
