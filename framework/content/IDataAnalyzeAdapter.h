/*
 * Declares the calls through which game events reach one analytics service: windows,
 * advertisements, installs and logins, levels, payments, items and custom events. An adapter sits
 * behind the analytics manager and is looked up through the type registry of this interface. Apart
 * from the destructor the methods declared here are pure virtual, so a concrete adapter has to
 * define each one, with an empty body where its service has no counterpart. They return nothing,
 * so a caller gets no result back.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/TypeInfo.h"
#include "framework/content/AdType.h"

namespace Pellimorne::Framework::DataAnalyze {

// An event's attributes: text to text.
using AnalyzeAttributes = std::map<std::string, std::string>;

// One analytics service behind the analytics manager. Adapters are created by name from the SDK
// settings, so each declares its names with PELLI_TYPE.
class IDataAnalyzeAdapter {
    // Makes this interface the root of its own type family; concrete adapters are registered under
    // it, as BuglyDataAnalyzeAdapter is.
    PELLI_TYPE_ROOT(IDataAnalyzeAdapter, "Pellimorne.Framework.DataAnalyze.IDataAnalyzeAdapter")
public:
    // Virtual so that deleting an adapter through this interface runs the adapter's own
    // destructor.
    virtual ~IDataAnalyzeAdapter() = default;

    virtual void Init() = 0;
    virtual void PrivacyOkInit() = 0;
    virtual void BeginWindow(const std::string& panelName) = 0;
    // The duration arrives as text, so an adapter that needs a number has to parse it.
    virtual void EndWindow(const std::string& panelName,
                           const std::string& durationMiliseconds) = 0;
    virtual void AdBtnShow(AdType adType, const std::string& adPosition,
                           const std::string& adId) = 0;
    virtual void AdBtnClick(AdType adType, const std::string& adPosition,
                            const std::string& adId) = 0;
    // The second argument is the platform here but the position in the button calls above. Both
    // are strings, so the compiler does not notice a mix-up.
    virtual void OnAdLoad(AdType adType, const std::string& adPlatform, const std::string& adId,
                          bool playSuccess) = 0;
    virtual void OnAdShow(AdType adType, const std::string& adPlatform, const std::string& adId,
                          bool playSuccess) = 0;
    virtual void OnAdShowEnd(AdType adType, const std::string& adPlatform, const std::string& adId,
                             const std::string& result) = 0;
    virtual void OnAdClick(AdType adType, const std::string& adPlatform,
                           const std::string& adId) = 0;
    virtual void UserFirstInstall() = 0;
    virtual void UserAppOpen() = 0;
    virtual void Register() = 0;
    virtual void Login() = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level) = 0;
    virtual void FailLevel(const std::string& level) = 0;
    // The overloads are told apart by argument count: three for coins, five for an item with
    // amount and price. A class that declares only one of them hides the other from calls made
    // through its own type.
    virtual void Pay(double cash, int32_t source, double coin) = 0;
    virtual void Pay(double cash, int32_t source, const std::string& item, int32_t amount,
                     double price) = 0;
    virtual void Buy(const std::string& item, int32_t amount, double price) = 0;
    virtual void Achieve(const std::string& item, int32_t amount, double price) = 0;
    virtual void Use(const std::string& item, int32_t amount, double price) = 0;
    virtual void CustomEventCount(const std::string& eventId) = 0;
    // A string literal as second argument selects this overload, since it converts to std::string
    // but not to the attribute map.
    virtual void CustomEventCount(const std::string& eventId, const std::string& label) = 0;
    virtual void CustomEventCount(const std::string& eventId,
                                  const AnalyzeAttributes& attributes) = 0;
    // The attributes are passed by reference, so an adapter that sends them after returning has to
    // keep a copy.
    virtual void CustomEventValue(const std::string& eventId, const AnalyzeAttributes& attributes,
                                  int32_t value) = 0;
};

}  // namespace Pellimorne::Framework::DataAnalyze
