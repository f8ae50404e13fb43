#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Blokora::DevServer {

struct Options;

// Envelope statuses. 1000 is success; the rest are the refusals a real server gives.
constexpr int kOk = 1000;
constexpr int kBadSign = 4001;
constexpr int kNotLoggedIn = 4002;
constexpr int kBadField = 4003;
constexpr int kUnknownFamily = 4004;

nlohmann::json Envelope(int status, std::string desc, nlohmann::json data);
inline nlohmann::json Ok(nlohmann::json data) {
    return Envelope(kOk, "", std::move(data));
}
// A refusal carries no data: the client's reader takes a missing data as null, false or 0 for
// every envelope, where a null data would fail the flag and number envelopes.
inline nlohmann::json Refuse(int status, std::string desc) {
    return nlohmann::json{{"status", status}, {"desc", std::move(desc)}};
}

// One signed request as a family handler sees it. Handlers run one at a time under the
// server's lock, so they may change the state freely; they set `dirty` when they do.
struct Call {
    const std::string& family;  // the path under "/lumafox/api/"
    const std::string& method;
    const std::map<std::string, std::string>& params;  // signed query, app_sign removed
    const std::string& body;
    nlohmann::json& state;   // the whole state file
    nlohmann::json* device;  // this device's record; null before its first login
    bool& dirty;
    int64_t nowMs;  // wall clock, UTC milliseconds
    const Options& options;
    std::string origin{};  // the server's own address ("http://127.0.0.1:PORT")

    std::string Param(const std::string& key) const {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    }
    bool Has(const std::string& key) const { return params.count(key) != 0; }
};

using Handler = std::function<nlohmann::json(Call&)>;

// The families the server answers, by method and path: exact paths, then paths that end in a
// key ("auth/task/submit/{key}"), longest prefix first. A family with `auth` needs the open id
// the device got at its login.
class FamilyTable {
public:
    void Add(std::string method, std::string path, Handler handler, bool auth = true);
    // A family that answers any method.
    void Add(std::string path, Handler handler, bool auth = true) {
        Add("*", std::move(path), std::move(handler), auth);
    }
    void AddPrefix(std::string method, std::string prefix, Handler handler, bool auth = true);

    struct Entry {
        Handler handler;
        bool auth = true;
    };
    // The handler of a request, or null.
    const Entry* Find(const std::string& method, const std::string& path) const;

private:
    std::map<std::string, Entry> m_exact;                   // "GET auth/user/info"
    std::map<std::string, Entry, std::greater<>> m_prefix;  // "POST auth/task/submit/"
};

// The device's money and its day, shared by every group (Ledger.cpp). Gold is the server's unit:
// the client shows gold / 10 as coupons, and 100000 gold make one yuan.
constexpr int64_t kGoldPerYuan = 100000;

// Starts a new day for the device when the local day (UTC+8) has changed since its last call:
// daily counters go back to zero, the check-in streak goes on or starts again.
void RollDay(nlohmann::json& device, int64_t nowMs);
// Pays gold (and coupons) to the device: balance, incomes, the savings box's share and the
// contribution the inviter earns from it.
void Credit(Call& call, int64_t gold, int64_t coupons);
// A fresh task id, unique for the device.
std::string NewTaskId(nlohmann::json& device);
// An amount of gold as yuan with two decimals ("0.30").
std::string Yuan(int64_t gold);
// The record of a device, or null.
nlohmann::json* DeviceById(nlohmann::json& state, const std::string& deviceId);
// A 32-bit value for an int member of an answer (the client refuses anything wider).
int32_t Int32(int64_t value);
// A decimal integer text with no sign, no spaces and at most 18 digits.
bool IsDecimal(const std::string& text);
// A member of a record for reading: an empty object when it is absent.
const nlohmann::json& Sub(const nlohmann::json& object, const std::string& key);
// A counter in a device record (0 when absent) and its increment.
int64_t Count(const nlohmann::json& object, const std::string& key);
int64_t Bump(nlohmann::json& object, const std::string& key, int64_t by = 1);

// The plays of the red packets (PlayFamilies.cpp), as the ad verifications see them: the play
// record of a task id, or null.
nlohmann::json* PlayTask(nlohmann::json& device, const std::string& taskId);

// Why a play-end proof fails for a packet kind (it does not decipher under the body key, is not
// three numbers, or lacks the kind's offset), or nullopt when it holds.
std::optional<std::string> CheckTouchProof(const Options& options, const std::string& taskKey,
                                           const std::string& proof);

// Each group of families registers itself from its own source file.
void AddAccountFamilies(FamilyTable& table);
void AddTaskFamilies(FamilyTable& table);
void AddPlayFamilies(FamilyTable& table);
void AddCashFamilies(FamilyTable& table);
// The promoted-games list (PromotionList.cpp) and the icons it names: the PNG of icon 1, 2 or 3,
// empty for another number.
void AddPromotionFamilies(FamilyTable& table);
std::string PromotionIconPng(int number);

}  // namespace Blokora::DevServer
