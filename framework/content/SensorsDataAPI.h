/*
 * Offers static analytics calls that forward to one shared wrapper object. The methods of
 * SensorsDataAPI pass their arguments on unchanged through W(), which throws until init() has
 * created the wrapper; the wrapper then records the call for the native side. The log setting
 * belongs to the singleton instance while the wrapper is a static member, and init() copies the
 * one into the other.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/content/DataAnalyticsUtils.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

// The handle of the publisher's general bridge class (recorded with the native calls here).
class SensorsAnalyticsWrapper {
public:
    static constexpr const char* kBridge = "sensors";

    explicit SensorsAnalyticsWrapper(bool enableLog) : enableLog(enableLog) {}

    void Login(const std::string& loginId);
    void Logout();
    void SetGPSLocation(const std::string& city_key, const std::string& latitude,
                        const std::string& longitude);
    void Track(const std::string& eventName, const std::optional<AnalyticsProperties>& p);
    // Chosen over the other Track by its argument count, and recorded under a different call name
    // with the extra text first.
    void Track(const std::string& custom, const std::string& eventName,
               const std::optional<AnalyticsProperties>& p);
    void TrackTimerStart(const std::string& eventName);
    void TrackTimerEnd(const std::string& eventName, const std::optional<AnalyticsProperties>& p);
    void Flush();

    bool enableLog;
};

// The Sensors data API of the publisher's native SDK, reached statically after init().
class SensorsDataAPI : public Singleton<SensorsDataAPI> {
public:
    // Set this before init(): the wrapper takes a copy when it is built, so a later change does
    // not reach it.
    bool isEnableLog = false;
    // Owns the wrapper; null until init().
    static inline std::unique_ptr<SensorsAnalyticsWrapper> analyticsWrapper;

    static void init();
    static void Login(const std::string& loginId) { W().Login(loginId); }
    static void Logout() { W().Logout(); }
    static void SetGPSLocation(const std::string& city_key, const std::string& latitude,
                               const std::string& longitude) {
        W().SetGPSLocation(city_key, latitude, longitude);
    }
    static void Track(const std::string& eventName, const std::optional<AnalyticsProperties>& p) {
        W().Track(eventName, p);
    }
    static void Track(const std::string& custom, const std::string& eventName,
                      const std::optional<AnalyticsProperties>& p) {
        W().Track(custom, eventName, p);
    }
    static void TrackTimerStart(const std::string& eventName) { W().TrackTimerStart(eventName); }
    static void TrackTimerEnd(const std::string& eventName,
                              const std::optional<AnalyticsProperties>& p) {
        W().TrackTimerEnd(eventName, p);
    }
    static void Flush() { W().Flush(); }

private:
    static SensorsAnalyticsWrapper& W();
};

}  // namespace Pellimorne::Framework
