/*
 * Declares the analytics adapter that the game reaches through the common IDataAnalyzeAdapter
 * interface. It adds no data members, so its overrides share nothing through the object and what
 * an event carries comes from the arguments, fixed values or a lookup at call time. Some overrides
 * are deliberately quiet: they accept the call and send nothing.
 */
#pragma once

#include <string>

#include "framework/content/IDataAnalyzeAdapter.h"

namespace Pellimorne::App {

class SensorDataTableConfigCategory;

// Passes every event with its raw id to the Rangers service through the publisher's SDK.
class RangersAnalyzeAdapter : public Framework::DataAnalyze::IDataAnalyzeAdapter {
    PELLI_TYPE(RangersAnalyzeAdapter, "Pellimorne.App.RangersAnalyzeAdapter")
public:
    using AdType = Framework::DataAnalyze::AdType;
    using AnalyzeAttributes = Framework::DataAnalyze::AnalyzeAttributes;

    // Does the SDK's initialisation; PrivacyOkInit does nothing more.
    void Init() override;
    void PrivacyOkInit() override;
    void BeginWindow(const std::string& panelName) override;
    // The duration is passed on as text, without being parsed.
    void EndWindow(const std::string& panelName, const std::string& durationMiliseconds) override;
    // In the ad events that are sent, adId is converted to a number before it reaches the SDK.
    void AdBtnShow(AdType adType, const std::string& adPosition, const std::string& adId) override;
    void AdBtnClick(AdType adType, const std::string& adPosition, const std::string& adId) override;
    // Sends nothing, for a successful load or a failed one.
    void OnAdLoad(AdType adType, const std::string& adPlatform, const std::string& adId,
                  bool isSuccess) override;
    // playSuccess has no effect on what is sent.
    void OnAdShow(AdType adType, const std::string& adPlatform, const std::string& adId,
                  bool playSuccess) override;
    void OnAdShowEnd(AdType adType, const std::string& adPlatform, const std::string& adId,
                     const std::string& result) override;
    // This and the two user events below send nothing.
    void OnAdClick(AdType adType, const std::string& adPlatform, const std::string& adId) override;
    void UserFirstInstall() override;
    void UserAppOpen() override;
    void Register() override;
    void Login() override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;
    void FailLevel(const std::string& level) override;
    // Sends nothing; only the five-argument overload reports to the SDK.
    void Pay(double cash, int32_t source, double coin) override;
    void Pay(double cash, int32_t source, const std::string& item, int32_t amount,
             double price) override;
    // Buy, Achieve and Use send nothing.
    void Buy(const std::string& item, int32_t amount, double price) override;
    void Achieve(const std::string& item, int32_t amount, double price) override;
    void Use(const std::string& item, int32_t amount, double price) override;
    void CustomEventCount(const std::string& eventId) override;
    void CustomEventCount(const std::string& eventId, const std::string& label) override;
    void CustomEventCount(const std::string& eventId, const AnalyzeAttributes& attributes) override;
    // The value travels as the property "value" and wins over an attribute of that name.
    void CustomEventValue(const std::string& eventId, const AnalyzeAttributes& attributes,
                          int32_t value) override;
};

}  // namespace Pellimorne::App
