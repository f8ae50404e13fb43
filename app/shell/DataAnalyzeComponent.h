#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/shell/FrameworkComponent.h"

namespace Pellimorne::AppComponent {

// The app's analytics hooks. This configuration reports nothing: every hook is empty except
// Login, which keeps the date of the first login. The wrapper owns no module.
class DataAnalyzeComponent : public FrameworkComponentOf<DataAnalyzeComponent> {
    PELLI_TYPE(DataAnalyzeComponent, "Pellimorne.AppComponent.DataAnalyzeComponent")
public:
    using Attributes = std::map<std::string, std::string>;

    static constexpr const char* kRegisterKey = "dataanalyze_register";

    void Init() {}
    void PrivacyOkInit() {}
    void UserFirstInstall() {}
    void UserAppOpen() {}
    void Register() {}
    // Stores today's local date in the long form under "dataanalyze_register" of the preferences
    // file, once, and writes the file at once.
    void Login();
    void BeginWindow(const std::string&) {}
    void EndWindow(const std::string&, const std::string&) {}
    void AdBtnShow(const std::string&, const std::string&, const std::string&) {}
    void AdBtnClick(const std::string&, const std::string&, const std::string&) {}
    void OnAdLoad(const std::string&, const std::string&, const std::string&, bool) {}
    void OnAdShow(const std::string&, const std::string&, const std::string&, bool) {}
    void OnAdShowEnd(const std::string&, const std::string&, const std::string&,
                     const std::string&) {}
    void OnAdClick(const std::string&, const std::string&, const std::string&) {}
    void StartLevel(const std::string&) {}
    void FinishLevel(const std::string&) {}
    void FailLevel(const std::string&) {}
    void Pay(double, int32_t, double) {}
    void Pay(double, int32_t, const std::string&, int32_t, double) {}
    void Buy(const std::string&, int32_t, double) {}
    void Achieve(const std::string&, int32_t, double) {}
    void Use(const std::string&, int32_t, double) {}
    void CustomEventCount(const std::string&) {}
    void CustomEventCount(const std::string&, const std::string&) {}
    void CustomEventCount(const std::string&, const Attributes&) {}
    void CustomEventValue(const std::string&, const Attributes&, int32_t) {}
    void CustomEventLifeSingle(const std::string&, const std::string&, const Attributes&) {}
    void CustomEventDailySingle(const std::string&, const std::string&, const Attributes&) {}
    void CustomEventWithDate(const std::string&, const std::string&, const Attributes&) {}

    // Today's local date in the long form the game has always stored ("2024年5月1日").
    static std::string LongDateText();
};

}  // namespace Pellimorne::AppComponent
