/*
 * Turns analytics calls into named native calls recorded for the bridge. Each wrapper method packs
 * its arguments, in a fixed order, into one JSON array and passes it to Call(), which records it
 * under the kBridge name. RangersDataAPI owns the one wrapper in use: init() has to create it
 * first, because W() throws while it is absent.
 */
#include "framework/content/RangersDataAPI.h"

#include "engine/native/NativeCalls.h"
#include "framework/core/PellimorneFrameworkException.h"

namespace Pellimorne::Framework {

namespace {

using Json = nlohmann::ordered_json;

// The braced lists at the call sites become JSON arrays: {levelName, duration} with "L1" and 30
// arrives as ["L1", 30]. The JSON library would build an object instead only if every element were
// itself a two-item array starting with a string, which the leading plain string or number rules
// out.
void Call(const char* method, Json args) {
    Engine::NativeCalls::Record(RangersAnalyticsWrapper::kBridge, method, std::move(args));
}

}  // namespace

RangersAnalyticsWrapper::RangersAnalyticsWrapper(bool enableLog) : m_enableLog(enableLog) {}

void RangersAnalyticsWrapper::_Track(const std::string& eventName) {
    Call("track", {eventName});
}

void RangersAnalyticsWrapper::_Track(const std::string& eventName,
                                     const std::optional<AnalyticsProperties>& p) {
    // Same method name as the one-argument overload; the two records differ only in the second
    // array element, which is present even when p is empty.
    Call("track", {eventName, DataAnalyticsUtils::ToBridgeArgument(p)});
}

void RangersAnalyticsWrapper::_Register(const std::string& channel) {
    Call("register", {channel});
}

void RangersAnalyticsWrapper::_Login(const std::string& loginId) {
    // The second element is constant, so a login id "u1" is recorded as ["u1", "tovik"].
    Call("tovikLogin", {loginId, "tovik"});
}

void RangersAnalyticsWrapper::_BindSocialAccount(const std::string& socialApp) {
    Call("bindSocialAccount", {socialApp});
}

void RangersAnalyticsWrapper::_Pay(const std::string& itemType, const std::string& itemName,
                                   const std::string& itemId, int32_t itemNum,
                                   const std::string& paySource, const std::string& moneyType,
                                   bool isSuccess, int32_t moneyAmount) {
    // The flag travels as the number 1 or 0, not as a JSON boolean, in the seventh of eight
    // positions.
    Call("pay", {itemType, itemName, itemId, itemNum, paySource, moneyType, isSuccess ? 1 : 0,
                 moneyAmount});
}

void RangersAnalyticsWrapper::_AdBtnClick(const std::string& ad_type,
                                          const std::string& ad_position_type,
                                          const std::string& ad_position, int32_t) {
    // The unnamed last parameter stays out of the record, so the array has three elements, as in
    // _AdShow.
    Call("adBtnClick", {ad_type, ad_position_type, ad_position});
}

void RangersAnalyticsWrapper::_AdShow(const std::string& ad_type,
                                      const std::string& ad_position_type,
                                      const std::string& ad_position, int32_t) {
    Call("adShow", {ad_type, ad_position_type, ad_position});
}

void RangersAnalyticsWrapper::_AdShowEnd(const std::string& ad_type,
                                         const std::string& ad_position_type,
                                         const std::string& ad_position, const std::string& result,
                                         int32_t) {
    Call("adShowEnd", {ad_type, ad_position_type, ad_position, result});
}

void RangersAnalyticsWrapper::_LevelUp(int32_t lev, int32_t get_exp, const std::string& method,
                                       int32_t aflev) {
    Call("levelUp", {lev, get_exp, method, aflev});
}

void RangersAnalyticsWrapper::_StartLevel(const std::string& levelName) {
    Call("startLevel", {levelName});
}

void RangersAnalyticsWrapper::_FinishLevel(const std::string& levelName, int32_t duration) {
    Call("finishLevel", {levelName, duration});
}

void RangersAnalyticsWrapper::_FailLevel(const std::string& levelName, int32_t duration) {
    Call("failLevel", {levelName, duration});
}

void RangersAnalyticsWrapper::_Achieve(const std::string& coin_type, const std::string& method,
                                       int32_t coin_num) {
    Call("achieve", {coin_type, method, coin_num});
}

void RangersAnalyticsWrapper::_Use(const std::string& coin_type, const std::string& method,
                                   int32_t coin_num) {
    Call("use", {coin_type, method, coin_num});
}

void RangersDataAPI::init() {
    // Copies the log flag at this moment, so a later change of isEnableLog does not reach the
    // wrapper. A second init() destroys the previous wrapper, and references obtained from W()
    // before it become invalid.
    analyticsWrapper = std::make_unique<RangersAnalyticsWrapper>(Instance()->isEnableLog);
}

RangersAnalyticsWrapper& RangersDataAPI::W() {
    if (!analyticsWrapper)
        throw PellimorneFrameworkException("RangersDataAPI is used before init().");
    return *analyticsWrapper;
}

}  // namespace Pellimorne::Framework
