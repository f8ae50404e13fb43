#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Delegate.h"
#include "framework/core/Singleton.h"

namespace Pellimorne::App {

// The anti-addiction gate. The server says how old the player is, whether a real name is bound and
// verified, and what time it is; from that the gate lets the player in, asks for a binding,
// refuses a minor, or lets a bound but unverified adult play on Friday to Sunday before 21:00
// Beijing time. It runs only while the remote switch "YoungAgeLimit" is on.
class YoungAgeMgr : public Framework::Singleton<YoungAgeMgr> {
public:
    using Action = Engine::Delegate<void()>;

    // The real-name results of the server's answer.
    static constexpr int32_t kResultNotBound = 0;
    static constexpr int32_t kResultVerified = 1;
    // Play hours are judged in China's standard time, whatever zone the device is set to.
    static constexpr int32_t kChinaOffsetSeconds = 8 * 3600;
    static constexpr const char* kNoNetworkToast = "未检测到网络连接，请退出重试";

    void OnSingletonInit() override {}

    bool IsOpenYoungAgeLimit() const { return m_isOpenYoungAgeLimit; }
    // The remote configuration's word (its failure default included); the play manager's start
    // waits for it.
    void SetIsOpenYoungAgeLimit(bool value) {
        m_isOpenYoungAgeLimit = value;
        m_isYoungAgeLimitDecided = true;
    }
    bool IsYoungAgeLimitDecided() const { return m_isYoungAgeLimitDecided; }

    int32_t AgeLimit = 18;
    int32_t Age() const { return m_age; }
    int64_t CurrentTime() const { return m_currentTime; }
    int32_t Result() const { return m_result; }
    bool IsNotEnoughAge() const { return m_age < AgeLimit; }
    // Failed anti-addiction requests since the last answer.
    int32_t FailedRequests() const { return _count; }

    // The server client's answer.
    void SetAge(int32_t age) { m_age = age; }
    void SetCurrentTime(int64_t currentTime) { m_currentTime = currentTime; }
    void SetResult(int32_t result) { m_result = result; }

    // The start-time check: enterGame runs once the player may play.
    void CheckYoungAge(Action enterGame);
    // After an in-game binding: asks again and shows the age or time notice unless the player is
    // a verified adult. A failed request does nothing.
    void OnGameCheckInfo();
    // Whether the server time falls in the hours a bound but unverified player may play.
    bool CheckGameTimerCanEnter() const;

    // A resident identity number of 18 characters (GB 11643: region, birth date, check character)
    // or 15 characters (region, birth date); surrounding blanks are ignored.
    static bool IsIdCardValidOffline(std::string_view id);
    // The text without surrounding blanks (ASCII white space and the ideographic space).
    static std::string Trim(std::string_view text);

    // Records nothing in the app writes; kept for their callers.
    bool IsBindIdCard() const;
    int32_t GetUserAge() const;

private:
    void OnGetInfoSuccess(Action enterGame);
    void OnGetInfoFaild();
    void OnGameGetInfoSuccess();
    // Runs the enter action; a binding window left open at start goes away first.
    static void EnterGame(const Action& enterGame);

    bool m_isOpenYoungAgeLimit = false;
    bool m_isYoungAgeLimitDecided = false;
    int32_t m_age = 0;
    int64_t m_currentTime = 0;
    int32_t m_result = 0;
    int32_t _count = 0;
    Action _reCheckAge;
};

}  // namespace Pellimorne::App
