#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/TMonoSingleton.h"

#include "framework/core/ITimerManager.h"

namespace Pellimorne::App {

// The remote configuration: one signed GET per item, seven at start 10 ms apart, then the
// game-server client starts. Each item is tried twice while the network is reachable; a failed
// attempt applies the item's default at once.
class CorvelMgr : public Framework::TMonoSingleton<CorvelMgr> {
    PELLI_COMPONENT(CorvelMgr, "Pellimorne.App.CorvelMgr")
    PELLI_MONO_SINGLETON("[TovikGames]/CorvelMgr")
public:
    enum class CorvelMsgFailType : int32_t { TimeOut = 0, ResponseFail = 1, StatusFail = 2 };

    static constexpr float kTimeOutSecond = 5.0f;
    // The items sent at start, in order; "RandomForbid" is known but not sent.
    static const std::vector<std::string>& StartItems();

    void OnSingletonInit() override;
    void InitCorvelConfigs();

    // One item with at most two attempts; onFail gets 0 after a failed first attempt, 1 at the end.
    void LoadCorvel_AutoReconnect(const std::string& item, std::function<void(int32_t)> onSuccess,
                                  std::function<void(int32_t)> onFail);
    // One attempt.
    void LoadCorvel(const std::string& item, std::function<void(int32_t)> onSuccess,
                    std::function<void(int32_t)> onFail);

    // The service's address ("http://host:port"), from BLOKORA_CORVEL_SERVER unless set here.
    void SetBaseUrl(std::string url) { m_baseUrl = std::move(url); }
    void SetTimerManager(Framework::Timer::ITimerManager* timers) { m_timers = timers; }
    bool IsPending(const std::string& item) const;

private:
    struct Item {
        int32_t timer = 0;
        uint64_t serial = 0;
        std::function<void(int32_t)> onSuccess;
        std::function<void()> onFail;
    };
    int32_t PostScale(Framework::Timer::TimerCallback callback, float seconds);
    int32_t PostReal(Framework::Timer::TimerCallback callback, float seconds);
    void CancelTimer(int32_t id);
    bool HasTimers() const;
    void Get(const std::string& item);
    void ResetTimer(Item& item);
    void OnRequest(const std::string& item, uint64_t serial, bool responded, long httpStatus,
                   const std::string& body);
    void Fail(const std::string& item, CorvelMsgFailType type);
    // Applies a served answer; false when the data does not fit the item's record.
    bool Apply(const std::string& item, const nlohmann::json& data, int32_t& served);
    void ApplyDefault(const std::string& item);

    std::map<std::string, Item> m_items;
    uint64_t m_nextSerial = 1;
    std::string m_baseUrl;
    Framework::Timer::ITimerManager* m_timers = nullptr;
    int32_t _reconnectDelayTime = 0;
};

}  // namespace Pellimorne::App
