/*
 * Offers the analytics calls as static functions that forward to one shared wrapper object. A call
 * passes from the static function through W(), which checks that the wrapper exists, to the
 * wrapper's public method and then to the private underscore method that builds the bridge record.
 * init() must therefore run before any of the reporting functions. The layers pass arguments on
 * unchanged, so a new or altered parameter has to be carried through all of them in the same
 * position.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/content/DataAnalyticsUtils.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

// The handle of the publisher's analytics bridge class; every public call makes one static call
// on it (recorded with the native calls on this platform).
class RangersAnalyticsWrapper {
public:
    // The bridge name under which Call() in the source file records each method.
    static constexpr const char* kBridge = "rangers";

    explicit RangersAnalyticsWrapper(bool enableLog);

    void Track(const std::string& eventName) { _Track(eventName); }
    // The optional picks this overload even when it is empty: Track("e", std::nullopt) records two
    // elements, Track("e") just one.
    void Track(const std::string& eventName, const std::optional<AnalyticsProperties>& p) {
        _Track(eventName, p);
    }
    void Register(const std::string& channel) { _Register(channel); }
    void Login(const std::string& loginId) { _Login(loginId); }
    void BindSocialAccount(const std::string& socialApp) { _BindSocialAccount(socialApp); }
    void Pay(const std::string& itemType, const std::string& itemName, const std::string& itemId,
             int32_t itemNum, const std::string& paySource, const std::string& moneyType,
             bool isSuccess, int32_t moneyAmount) {
        _Pay(itemType, itemName, itemId, itemNum, paySource, moneyType, isSuccess, moneyAmount);
    }
    // Deliberately without effect: the body is empty, so showing an ad button leaves no bridge
    // record, unlike a click on it.
    void AdBtnShow(const std::string&, const std::string&, const std::string&, int32_t) {}
    void AdBtnClick(const std::string& ad_type, const std::string& ad_position_type,
                    const std::string& ad_position, int32_t codeID) {
        // codeID is carried as far as the private method, which leaves it out of the record; the
        // same holds for AdShow and AdShowEnd.
        _AdBtnClick(ad_type, ad_position_type, ad_position, codeID);
    }
    void AdShow(const std::string& ad_type, const std::string& ad_position_type,
                const std::string& ad_position, int32_t codeID) {
        _AdShow(ad_type, ad_position_type, ad_position, codeID);
    }
    void AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                   const std::string& ad_position, const std::string& result, int32_t codeID) {
        _AdShowEnd(ad_type, ad_position_type, ad_position, result, codeID);
    }
    void LevelUp(int32_t lev, int32_t get_exp, const std::string& method, int32_t aflev) {
        _LevelUp(lev, get_exp, method, aflev);
    }
    void StartLevel(const std::string& levelName) { _StartLevel(levelName); }
    void FinishLevel(const std::string& levelName, int32_t duration) {
        _FinishLevel(levelName, duration);
    }
    void FailLevel(const std::string& levelName, int32_t duration) {
        _FailLevel(levelName, duration);
    }
    void Achieve(const std::string& coin_type, const std::string& method, int32_t coin_num) {
        _Achieve(coin_type, method, coin_num);
    }
    void Use(const std::string& coin_type, const std::string& method, int32_t coin_num) {
        _Use(coin_type, method, coin_num);
    }

private:
    // The private methods hold the bridge method names and the argument order; the public ones
    // above only forward to them.
    void _Track(const std::string& eventName);
    void _Track(const std::string& eventName, const std::optional<AnalyticsProperties>& p);
    void _Register(const std::string& channel);
    // Adds a constant second argument to the login id, so callers supply the id alone.
    void _Login(const std::string& loginId);
    void _BindSocialAccount(const std::string& socialApp);
    // The parameter order here is also the order of the elements in the record, so reordering them
    // changes what the bridge receives.
    void _Pay(const std::string& itemType, const std::string& itemName, const std::string& itemId,
              int32_t itemNum, const std::string& paySource, const std::string& moneyType,
              bool isSuccess, int32_t moneyAmount);
    void _AdBtnClick(const std::string& ad_type, const std::string& ad_position_type,
                     const std::string& ad_position, int32_t codeID);
    void _AdShow(const std::string& ad_type, const std::string& ad_position_type,
                 const std::string& ad_position, int32_t codeID);
    // Compared with _AdShow, the record has a fourth element, the result text.
    void _AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                    const std::string& ad_position, const std::string& result, int32_t codeID);
    // Three of the four arguments are int32_t, so the compiler cannot catch a swap of lev, get_exp
    // and aflev.
    void _LevelUp(int32_t lev, int32_t get_exp, const std::string& method, int32_t aflev);
    void _StartLevel(const std::string& levelName);
    void _FinishLevel(const std::string& levelName, int32_t duration);
    void _FailLevel(const std::string& levelName, int32_t duration);
    void _Achieve(const std::string& coin_type, const std::string& method, int32_t coin_num);
    void _Use(const std::string& coin_type, const std::string& method, int32_t coin_num);

    bool m_enableLog;
};

// The analytics bridge of the publisher's native SDK, reached statically after init().
class RangersDataAPI : public Singleton<RangersDataAPI> {
public:
    // Per-instance flag that init() reads from Instance(); set it there before calling init() for
    // it to take effect.
    bool isEnableLog = false;
    // Null until init() and owned here. Being inline, it is one object shared by all source files
    // that include the header.
    static inline std::unique_ptr<RangersAnalyticsWrapper> analyticsWrapper;

    // Builds the wrapper, replacing an earlier one if there is any; it goes through Instance() to
    // read the log flag.
    static void init();
    // Like each static function below, this fetches the wrapper through W() on every call and so
    // throws a PellimorneFrameworkException before init().
    static void Track(const std::string& eventName) { W().Track(eventName); }
    static void Track(const std::string& eventName, const std::optional<AnalyticsProperties>& p) {
        W().Track(eventName, p);
    }
    static void Register(const std::string& channel) { W().Register(channel); }
    static void Login(const std::string& loginId) { W().Login(loginId); }
    static void BindSocialAccount(const std::string& socialApp) {
        W().BindSocialAccount(socialApp);
    }
    // isSuccess and moneyAmount convert into each other implicitly, so swapping them compiles:
    // (true, 6) passed as (6, true) would report success with an amount of 1.
    static void Pay(const std::string& itemType, const std::string& itemName,
                    const std::string& itemId, int32_t itemNum, const std::string& paySource,
                    const std::string& moneyType, bool isSuccess, int32_t moneyAmount) {
        W().Pay(itemType, itemName, itemId, itemNum, paySource, moneyType, isSuccess, moneyAmount);
    }
    static void AdBtnShow(const std::string& a, const std::string& b, const std::string& c,
                          int32_t codeID) {
        // Records nothing, yet still goes through W(), so it throws before init() like the calls
        // that do record.
        W().AdBtnShow(a, b, c, codeID);
    }
    // a, b and c are the ad type, the position type and the position, in that order; all three are
    // strings, so a mix-up compiles without complaint.
    static void AdBtnClick(const std::string& a, const std::string& b, const std::string& c,
                           int32_t codeID) {
        W().AdBtnClick(a, b, c, codeID);
    }
    static void AdShow(const std::string& a, const std::string& b, const std::string& c,
                       int32_t codeID) {
        W().AdShow(a, b, c, codeID);
    }
    // The result comes after the three ad strings and before codeID, making four adjacent strings
    // whose order only the caller can keep right.
    static void AdShowEnd(const std::string& a, const std::string& b, const std::string& c,
                          const std::string& result, int32_t codeID) {
        W().AdShowEnd(a, b, c, result, codeID);
    }
    static void LevelUp(int32_t lev, int32_t get_exp, const std::string& method, int32_t aflev) {
        W().LevelUp(lev, get_exp, method, aflev);
    }
    static void StartLevel(const std::string& levelName) { W().StartLevel(levelName); }
    // The duration is passed on as given, with no unit conversion on the way to the bridge.
    static void FinishLevel(const std::string& levelName, int32_t duration) {
        W().FinishLevel(levelName, duration);
    }
    static void FailLevel(const std::string& levelName, int32_t duration) {
        W().FailLevel(levelName, duration);
    }
    // n becomes coin_num, the third element: ("gold", "quest", 5) is recorded as ["gold", "quest",
    // 5]. Use() has the same layout under its own method name.
    static void Achieve(const std::string& coin_type, const std::string& method, int32_t n) {
        W().Achieve(coin_type, method, n);
    }
    static void Use(const std::string& coin_type, const std::string& method, int32_t n) {
        W().Use(coin_type, method, n);
    }

private:
    // A call before init() is a misuse; it raises rather than fail on nothing.
    static RangersAnalyticsWrapper& W();
};

}  // namespace Pellimorne::Framework
