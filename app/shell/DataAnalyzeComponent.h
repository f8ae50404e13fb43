/*
 * Declares the app's thin front to the analytics module. A hook wraps its arguments in a lambda
 * and gives it to Each, which runs it on the module that Awake fetched, or drops it when there is
 * none. The hooks return nothing, so a caller cannot tell a dropped event from a delivered one.
 * Login and LongDateText add the one piece of stored state, the registration date.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/shell/FrameworkComponent.h"
#include "framework/content/IDataAnalyzeManager.h"

namespace Pellimorne::AppComponent {

// The app's analytics hooks: each goes to the analytics module, which hands it to every
// analytics service the SDK settings enable (on this platform their SDKs are stand-ins that
// record the calls). Nothing is reported before Init. Login also keeps the date of the first
// login. Analytics never stops the game: without the module every hook does nothing.
class DataAnalyzeComponent : public FrameworkComponentOf<DataAnalyzeComponent> {
    PELLI_TYPE(DataAnalyzeComponent, "Pellimorne.AppComponent.DataAnalyzeComponent")
public:
    using Attributes = std::map<std::string, std::string>;
    using AdType = Framework::DataAnalyze::AdType;

    // Names a value already saved on players' devices; under another key the next login would look
    // like the first and store a new date.
    static constexpr const char* kRegisterKey = "dataanalyze_register";

    // Until this has run, m_manager is null and the hooks are dropped without a message.
    void Awake() override;

    // The wrapper keeps no order between Init and the other hooks: a call made earlier is passed
    // on just the same, and holding it back is up to the module.
    void Init() {
        Each([](auto& m) { m.Init(); });
    }
    void PrivacyOkInit() {
        Each([](auto& m) { m.PrivacyOkInit(); });
    }
    // Passed on at each call; whether this really is the first run must be decided by the caller.
    void UserFirstInstall() {
        Each([](auto& m) { m.UserFirstInstall(); });
    }
    void UserAppOpen() {
        Each([](auto& m) { m.UserAppOpen(); });
    }
    void Register() {
        Each([](auto& m) { m.Register(); });
    }
    // Stores today's local date in the long form under "dataanalyze_register" of the preferences
    // file, once, and writes the file at once; then reports the login.
    void Login();
    void BeginWindow(const std::string& panelName) {
        Each([&](auto& m) { m.BeginWindow(panelName); });
    }
    // The duration is handed over as text, unparsed, so the caller has to format it in
    // milliseconds.
    void EndWindow(const std::string& panelName, const std::string& durationMiliseconds) {
        Each([&](auto& m) { m.EndWindow(panelName, durationMiliseconds); });
    }
    void AdBtnShow(AdType adType, const std::string& adPosition, const std::string& adId) {
        Each([&](auto& m) { m.AdBtnShow(adType, adPosition, adId); });
    }
    void AdBtnClick(AdType adType, const std::string& adPosition, const std::string& adId) {
        Each([&](auto& m) { m.AdBtnClick(adType, adPosition, adId); });
    }
    // From here on the ad hooks take the ad platform where the two button hooks above take the
    // position. Both are plain strings, so the compiler does not notice a mix-up.
    void OnAdLoad(AdType adType, const std::string& adPlatform, const std::string& adId,
                  bool playSuccess) {
        Each([&](auto& m) { m.OnAdLoad(adType, adPlatform, adId, playSuccess); });
    }
    void OnAdShow(AdType adType, const std::string& adPlatform, const std::string& adId,
                  bool playSuccess) {
        Each([&](auto& m) { m.OnAdShow(adType, adPlatform, adId, playSuccess); });
    }
    void OnAdShowEnd(AdType adType, const std::string& adPlatform, const std::string& adId,
                     const std::string& result) {
        Each([&](auto& m) { m.OnAdShowEnd(adType, adPlatform, adId, result); });
    }
    void OnAdClick(AdType adType, const std::string& adPlatform, const std::string& adId) {
        Each([&](auto& m) { m.OnAdClick(adType, adPlatform, adId); });
    }
    void StartLevel(const std::string& level) {
        Each([&](auto& m) { m.StartLevel(level); });
    }
    void FinishLevel(const std::string& level) {
        Each([&](auto& m) { m.FinishLevel(level); });
    }
    void FailLevel(const std::string& level) {
        Each([&](auto& m) { m.FailLevel(level); });
    }
    // The two Pay overloads differ in their number of arguments: three for coins bought with cash,
    // five for an item with its amount and price.
    void Pay(double cash, int32_t source, double coin) {
        Each([&](auto& m) { m.Pay(cash, source, coin); });
    }
    void Pay(double cash, int32_t source, const std::string& item, int32_t amount, double price) {
        Each([&](auto& m) { m.Pay(cash, source, item, amount, price); });
    }
    void Buy(const std::string& item, int32_t amount, double price) {
        Each([&](auto& m) { m.Buy(item, amount, price); });
    }
    void Achieve(const std::string& item, int32_t amount, double price) {
        Each([&](auto& m) { m.Achieve(item, amount, price); });
    }
    void Use(const std::string& item, int32_t amount, double price) {
        Each([&](auto& m) { m.Use(item, amount, price); });
    }
    void CustomEventCount(const std::string& eventId) {
        Each([&](auto& m) { m.CustomEventCount(eventId); });
    }
    // An empty label still goes through this overload and reaches the module as an empty string;
    // it does not turn into the plain count above.
    void CustomEventCount(const std::string& eventId, const std::string& label) {
        Each([&](auto& m) { m.CustomEventCount(eventId, label); });
    }
    void CustomEventCount(const std::string& eventId, const Attributes& attributes) {
        Each([&](auto& m) { m.CustomEventCount(eventId, attributes); });
    }
    void CustomEventValue(const std::string& eventId, const Attributes& attributes, int32_t value) {
        Each([&](auto& m) { m.CustomEventValue(eventId, attributes, value); });
    }
    // In this and the next two hooks std::nullopt means that no attributes were given, which the
    // module can tell from an empty map.
    void CustomEventLifeSingle(const std::string& eventId, const std::string& label,
                               std::optional<Attributes> attributes) {
        Each([&](auto& m) { m.CustomEventLifeSingle(eventId, label, attributes); });
    }
    void CustomEventDailySingle(const std::string& eventId, const std::string& label,
                                std::optional<Attributes> attributes) {
        Each([&](auto& m) { m.CustomEventDailySingle(eventId, label, attributes); });
    }
    void CustomEventWithDate(const std::string& eventId, const std::string& label,
                             std::optional<Attributes> attributes) {
        Each([&](auto& m) { m.CustomEventWithDate(eventId, label, attributes); });
    }

    // Today's local date in the long form the game has always stored ("2024年5月1日").
    static std::string LongDateText();

private:
    static constexpr const char* kMissing = "DataAnalyze manager is invalid.";
    template <class F>
    void Each(F&& f) {
        // The hooks capture their arguments by reference, which holds because f runs before Each
        // returns. Code that queued f for later would have to copy them first.
        if (m_manager != nullptr) f(*m_manager);
    }
    // Not owned: nothing here deletes it. It stays null when the fetch finds no module, and Each
    // relies on that.
    Framework::DataAnalyze::IDataAnalyzeManager* m_manager = nullptr;
};

}  // namespace Pellimorne::AppComponent
