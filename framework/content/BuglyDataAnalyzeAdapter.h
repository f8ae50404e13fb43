/*
 * Gives the analytics fan-out a receiver for crash reports. DataAnalyzeManager creates an adapter
 * by type name, runs its Init and from then on forwards events to it without asking which ones it
 * handles. Here just Init and Login have code of their own, defined outside the class body; the
 * empty bodies accept the other calls and drop them, so levels, purchases, ads and windows leave
 * no trace here.
 */
#pragma once

#include "framework/content/IDataAnalyzeAdapter.h"

namespace Pellimorne::Framework::DataAnalyze {

// The crash-report adapter: starts the crash agent (recorded with the native calls here) and
// names the player to it at login; every event call does nothing.
class BuglyDataAnalyzeAdapter : public IDataAnalyzeAdapter {
    PELLI_TYPE(BuglyDataAnalyzeAdapter, "Pellimorne.Framework.DataAnalyze.BuglyDataAnalyzeAdapter")
public:
    static constexpr const char* kAgent = "crashreport";

    // Run once by DataAnalyzeManager::RegisterAdapter before the adapter joins the list, so it
    // comes ahead of any event the manager forwards.
    void Init() override;
    // Consent starts nothing further here, as the starting is done in Init.
    void PrivacyOkInit() override {}
    void BeginWindow(const std::string&) override {}
    void EndWindow(const std::string&, const std::string&) override {}
    void AdBtnShow(AdType, const std::string&, const std::string&) override {}
    void AdBtnClick(AdType, const std::string&, const std::string&) override {}
    void OnAdLoad(AdType, const std::string&, const std::string&, bool) override {}
    void OnAdShow(AdType, const std::string&, const std::string&, bool) override {}
    void OnAdShowEnd(AdType, const std::string&, const std::string&, const std::string&) override {}
    void OnAdClick(AdType, const std::string&, const std::string&) override {}
    void UserFirstInstall() override {}
    void UserAppOpen() override {}
    void Register() override {}
    void Login() override;
    void StartLevel(const std::string&) override {}
    void FinishLevel(const std::string&) override {}
    void FailLevel(const std::string&) override {}
    void Pay(double, int32_t, double) override {}
    void Pay(double, int32_t, const std::string&, int32_t, double) override {}
    void Buy(const std::string&, int32_t, double) override {}
    void Achieve(const std::string&, int32_t, double) override {}
    void Use(const std::string&, int32_t, double) override {}
    void CustomEventCount(const std::string&) override {}
    void CustomEventCount(const std::string&, const std::string&) override {}
    void CustomEventCount(const std::string&, const AnalyzeAttributes&) override {}
    void CustomEventValue(const std::string&, const AnalyzeAttributes&, int32_t) override {}
};

}  // namespace Pellimorne::Framework::DataAnalyze
