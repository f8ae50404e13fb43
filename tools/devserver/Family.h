#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Blokora::DevServer {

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
inline nlohmann::json Refuse(int status, std::string desc) {
    return Envelope(status, std::move(desc), nullptr);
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

    std::string Param(const std::string& key) const {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    }
    bool Has(const std::string& key) const { return params.count(key) != 0; }
};

using Handler = std::function<nlohmann::json(Call&)>;

// The families the server answers: exact paths, then paths that end in a key
// ("auth/task/submit/{key}"), longest prefix first. A family with `auth` needs the open id the
// device got at its login.
class FamilyTable {
public:
    void Add(std::string path, Handler handler, bool auth = true);
    void AddPrefix(std::string prefix, Handler handler, bool auth = true);

    struct Entry {
        Handler handler;
        bool auth = true;
    };
    // The handler of a path, or null.
    const Entry* Find(const std::string& path) const;

private:
    std::map<std::string, Entry> m_exact;
    std::map<std::string, Entry, std::greater<>> m_prefix;
};

// Each group of families registers itself from its own source file.
void AddAccountFamilies(FamilyTable& table);
void AddTaskFamilies(FamilyTable& table);
void AddPlayFamilies(FamilyTable& table);
void AddCashFamilies(FamilyTable& table);

}  // namespace Blokora::DevServer
