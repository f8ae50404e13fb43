#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/content/IDataAnalyzeManager.h"
#include "framework/core/BoolEventArgs.h"

namespace Pellimorne::Framework {
class SDKConfigAdapter;
}

namespace Pellimorne::Framework::DataAnalyze {

// The analytics module. Init creates one adapter per service the SDK settings enable, in the
// settings' order; every call then goes to each adapter in that order. It adds the app start
// (every start), the daily retention (once per install day) and the first install (once ever)
// events, 15 s of real time after Init, and times every window from open to close.
class DataAnalyzeManager : public PellimorneFrameworkModule, public IDataAnalyzeManager {
    PELLI_TYPE(DataAnalyzeManager, "Pellimorne.Framework.DataAnalyze.DataAnalyzeManager")
public:
    // The window-event hub lives above this library; whoever owns both links it here: subscribe
    // gets the open and close callbacks (UIName, scene-object name) and returns the unsubscribe.
    using WindowCallback =
        std::function<void(const std::string& uiName, const std::string& objectName)>;
    using WindowHubLink =
        std::function<std::function<void()>(WindowCallback opened, WindowCallback closed)>;
    static void SetWindowHubLink(WindowHubLink link);

    static constexpr const char* kInstallTimeKey = "installTime";

    void Update(float, float) override {}
    void Shutdown() override;

    void Init() override;
    void PrivacyOkInit() override;
    void UserFirstInstall() override;
    void UserAppOpen() override;
    void Register() override;
    void Login() override;
    void BeginWindow(const std::string& panelName) override;
    void EndWindow(const std::string& panelName, const std::string& durationMiliseconds) override;
    void AdBtnShow(AdType adType, const std::string& adPosition, const std::string& adId) override;
    void AdBtnClick(AdType adType, const std::string& adPosition, const std::string& adId) override;
    void OnAdLoad(AdType adType, const std::string& adPlatform, const std::string& adId,
                  bool playSuccess) override;
    void OnAdShow(AdType adType, const std::string& adPlatform, const std::string& adId,
                  bool playSuccess) override;
    void OnAdShowEnd(AdType adType, const std::string& adPlatform, const std::string& adId,
                     const std::string& result) override;
    void OnAdClick(AdType adType, const std::string& adPlatform, const std::string& adId) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;
    void FailLevel(const std::string& level) override;
    void Pay(double cash, int32_t source, double coin) override;
    void Pay(double cash, int32_t source, const std::string& item, int32_t amount,
             double price) override;
    void Buy(const std::string& item, int32_t amount, double price) override;
    void Achieve(const std::string& item, int32_t amount, double price) override;
    void Use(const std::string& item, int32_t amount, double price) override;
    void CustomEventCount(const std::string& eventId) override;
    void CustomEventCount(const std::string& eventId, const std::string& label) override;
    void CustomEventCount(const std::string& eventId, const AnalyzeAttributes& attributes) override;
    void CustomEventValue(const std::string& eventId, const AnalyzeAttributes& attributes,
                          int32_t value) override;
    void CustomEventLifeSingle(const std::string& eventId, const std::string& label,
                               std::optional<AnalyzeAttributes> attributes) override;
    void CustomEventDailySingle(const std::string& eventId, const std::string& label,
                                std::optional<AnalyzeAttributes> attributes) override;
    void CustomEventWithDate(const std::string& eventId, const std::string& label,
                             std::optional<AnalyzeAttributes> attributes) override;

    int32_t InstallDays() const { return m_InstallDays; }
    const std::vector<std::unique_ptr<IDataAnalyzeAdapter>>& Adapters() const {
        return m_LstAnalyzeAdapters;
    }

    // Days between two local dates as the game has always counted them: within a year the
    // difference of the days of the year, across years 365 per year (leap days not counted).
    static int32_t InstallDaysBetween(int fromYear, int fromDayOfYear, int toYear, int toDayOfYear);
    // The long local date text ("2024年5月1日") and its reading back (false when it is not one).
    static std::string LongDateText(int year, int month, int day);
    static bool ParseLongDate(const std::string& text, int& year, int& month, int& day);
    static int DayOfYear(int year, int month, int day);

private:
    void RegisterAdapter(const SDKConfigAdapter& config);
    void PrepareEnvironment();
    void SendStartEvents();
    void OnApplicationFocus(const std::any& sender, Event::BoolEventArgs* e);
    void OnWindowOpened(const std::string& uiName, const std::string& objectName);
    void OnWindowClosed(const std::string& uiName, const std::string& objectName);
    template <class F>
    void ForAll(F&& f) {
        for (auto& adapter : m_LstAnalyzeAdapters) f(*adapter);
    }

    std::vector<std::unique_ptr<IDataAnalyzeAdapter>> m_LstAnalyzeAdapters;
    int32_t m_InstallDays = 0;
    std::string m_InstallDaysString = "0";
    std::map<int32_t, std::string> _uiOpenWindowNames;
    std::map<int32_t, int64_t> _uiOpenWindowTimeStamp;
    std::map<int32_t, int64_t> _uiOpenWindowTimeStampMili;
    int32_t _uiOpenCount = 0;
    bool _isInitOK = false;
    std::function<void()> m_unlinkWindows;
    bool m_focusSubscribed = false;
};

}  // namespace Pellimorne::Framework::DataAnalyze
