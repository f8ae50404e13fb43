// The device's day and money, shared by every group of families.
#include <cstdio>
#include <ctime>
#include <limits>

#include "tools/devserver/Family.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

// The server keeps the day of its players' zone.
constexpr int64_t kZoneOffsetMs = 8 * 3600 * 1000;

// Whole days since 1970, turning at local midnight: 57600000 ms (16:00 UTC) gives 1, one
// millisecond less gives 0.
int64_t DayNumber(int64_t nowMs) {
    return (nowMs + kZoneOffsetMs) / (24 * 3600 * 1000);
}

// Counters that start again every day.
constexpr const char* kDaily[] = {"today_gold_income", "ads_today", "active_degree", "plays_today"};

}  // namespace

// The empty object is static, so the returned reference stays valid after the call. A member that
// exists is returned as it is, whatever its type.
const json& Sub(const json& object, const std::string& key) {
    static const json kEmpty = json::object();
    auto it = object.find(key);
    return it == object.end() ? kEmpty : *it;
}

// A member of another type also counts as 0, and so does a lookup in a null value.
int64_t Count(const json& object, const std::string& key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// A null `object` becomes an object on the write, which lets callers bump a counter inside a
// member that did not exist yet.
int64_t Bump(json& object, const std::string& key, int64_t by) {
    int64_t value = Count(object, key) + by;
    object[key] = value;
    return value;
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int32_t Int32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool IsAccountText(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    // The bytes are read as unsigned so that UTF-8 bytes above 0x7F pass; as negative chars they
    // would fall under the space test.
    for (unsigned char c : text) {
        if (c <= ' ' || c == 0x7F) return false;
    }
    return true;
}

// Eighteen digits always fit an int64_t, so PlayEnd can convert an accepted text without overflow.
bool IsDecimal(const std::string& text) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Only the first call of a local day does anything. A new record has no "day", which counts as 0,
// so it is set up by the same path.
void RollDay(json& device, int64_t nowMs) {
    int64_t today = DayNumber(nowMs);
    int64_t last = Count(device, "day");
    if (last == today) return;
    device["day"] = today;
    for (const char* key : kDaily) device[key] = 0;
    // Per-day task progress and the day's plays start again; what was earned stays.
    device["tasks_today"] = json::object();
    device["savings"] = json{{"today_saving", 0}, {"received", false}};
    if (device.contains("dividend")) device["dividend"]["today_has_withdraw"] = false;
    json& checkIn = device["check_in"];
    if (!checkIn.is_object()) checkIn = json::object();
    // Must read last_day before the line below overwrites it. With today 19801, a last_day of
    // 19800 turns a streak of 4 into 5, while 19799 starts again at 1.
    checkIn["continue_days"] =
        Count(checkIn, "last_day") == today - 1 ? Count(checkIn, "continue_days") + 1 : int64_t(1);
    checkIn["last_day"] = today;
}

// Needs a logged-in device, since call.device is dereferenced at once. 350 gold puts 35 in the
// savings box and gives the inviter 3 points; both divisions round down per reward and remainders
// are not carried over. active_degree rises by one per call, even when both amounts are zero.
void Credit(Call& call, int64_t gold, int64_t coupons) {
    json& device = *call.device;
    if (gold > 0) {
        Bump(device, "gold_balance", gold);
        Bump(device, "total_gold_income", gold);
        Bump(device, "today_gold_income", gold);
        // A tenth of every reward goes into the day's savings box.
        Bump(device["savings"], "today_saving", gold / 10);
        // The inviter earns one contribution point per 100 gold its friend earns.
        if (device.contains("inviter")) {
            // An inviter with no record is skipped, and the device still gets its gold.
            if (json* inviter = DeviceById(call.state, device["inviter"].get<std::string>())) {
                json& items = (*inviter)["contributions"];
                Bump(items, std::to_string(Count(device, "uid")), gold / 100);
                Bump(*inviter, "contribution_balance", gold / 100);
                Bump(*inviter, "contribution_total", gold / 100);
            }
        }
    }
    if (coupons > 0) Bump(device, "coupon_balance", coupons);
    Bump(device, "active_degree");
    call.dirty = true;
}

// RollDay leaves next_task alone, so numbers do not repeat from day to day. The first id of uid 7
// is "7t1".
std::string NewTaskId(json& device) {
    return std::to_string(Count(device, "uid")) + "t" + std::to_string(Bump(device, "next_task"));
}

std::string Yuan(int64_t gold) {
    char text[32];
    // One cent is 1000 gold and the rest is cut off: 30999 gold gives "0.30". The sign is printed
    // apart because -5 cents divided by 100 is 0, which would lose the minus.
    int64_t cents = gold / (kGoldPerYuan / 100);
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>((cents < 0 ? -cents : cents) / 100),
                  static_cast<long long>((cents < 0 ? -cents : cents) % 100));
    return text;
}

// The pointer leads into the state itself, so writes through it change the stored record.
json* DeviceById(json& state, const std::string& deviceId) {
    json& devices = state["devices"];
    auto it = devices.find(deviceId);
    return it == devices.end() ? nullptr : &*it;
}

}  // namespace Blokora::DevServer
