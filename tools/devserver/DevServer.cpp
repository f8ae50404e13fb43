#include "tools/devserver/DevServer.h"
#include "tools/devserver/YoungAgeFamilies.h"

#include <openssl/evp.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <httplib.h>

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

constexpr std::string_view kApiPrefix = "/lumafox/api/";

int Weight(unsigned char c) {
    if (c == '_') return 0;
    if (std::isdigit(c)) return 1;
    if (std::isalpha(c)) return 2;
    return 3;
}

std::string Md5Upper(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// The request families, one group per source file.
using AddFamilies = void (*)(FamilyTable&);
constexpr AddFamilies kFamilyGroups[] = {
    AddAccountFamilies,
    AddTaskFamilies,
    AddPlayFamilies,
    AddCashFamilies,
};

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

json Envelope(int status, std::string desc, json data) {
    return json{{"status", status}, {"desc", std::move(desc)}, {"data", std::move(data)}};
}

void FamilyTable::Add(std::string path, Handler handler, bool auth) {
    m_exact[std::move(path)] = Entry{std::move(handler), auth};
}

void FamilyTable::AddPrefix(std::string prefix, Handler handler, bool auth) {
    m_prefix[std::move(prefix)] = Entry{std::move(handler), auth};
}

const FamilyTable::Entry* FamilyTable::Find(const std::string& path) const {
    if (auto it = m_exact.find(path); it != m_exact.end()) return &it->second;
    for (const auto& [prefix, entry] : m_prefix) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

bool Server::KeyLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        int wa = Weight(ca), wb = Weight(cb);
        if (wa != wb) return wa < wb;
        auto la = std::tolower(ca), lb = std::tolower(cb);
        if (la != lb) return la < lb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Same letters apart from case: the first lower-case letter wins.
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    return false;
}

std::string Server::Sign(const std::map<std::string, std::string>& params,
                         const std::string& secret) {
    std::vector<std::pair<std::string, std::string>> sorted(params.begin(), params.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& x, const auto& y) { return KeyLess(x.first, y.first); });
    std::string text;
    for (const auto& [key, value] : sorted) text += key + value;
    return Md5Upper(text + secret);
}

Server::Server(Options options) : m_options(std::move(options)) {
    for (AddFamilies add : kFamilyGroups) add(m_families);
    AddYoungAgeFamilies(m_families, m_options.postBodyKey);
    std::filesystem::create_directories(m_options.dataDir);
    LoadState();
}

Server::~Server() {
    Stop();
}

std::string Server::StateFile() const {
    return (std::filesystem::path(m_options.dataDir) / "state.json").string();
}

void Server::LoadState() {
    m_state = json{{"devices", json::object()}, {"next_uid", 100001}};
    std::ifstream in(StateFile());
    if (!in) return;
    json loaded = json::parse(in, nullptr, false);
    if (loaded.is_object() && loaded.contains("devices") && loaded["devices"].is_object()) {
        m_state = std::move(loaded);
    } else {
        std::fprintf(stderr, "devserver: state file unreadable, kept as state.json.bad\n");
        std::error_code ec;
        std::filesystem::rename(StateFile(), StateFile() + ".bad", ec);
    }
}

void Server::SaveState() {
    std::string tmp = StateFile() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << m_state.dump(2);
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, StateFile(), ec);
}

void Server::SetScript(const std::string& family, Script script) {
    std::lock_guard lock(m_mutex);
    m_scripts[family] = std::move(script);
}

void Server::ClearScripts() {
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
}

int Server::RequestCount(const std::string& family) const {
    std::lock_guard lock(m_mutex);
    auto it = m_counts.find(family);
    return it == m_counts.end() ? 0 : it->second;
}

int Server::Start(int port) {
    m_http = std::make_unique<httplib::Server>();
    // One request per connection: a stop then never waits for an idle client's keep-alive.
    m_http->set_keep_alive_max_count(1);
    Routes();
    if (port == 0) {
        m_port = m_http->bind_to_any_port("127.0.0.1");
    } else {
        m_port = m_http->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m_port <= 0) {
        m_http.reset();
        return m_port = -1;
    }
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // A stop before the loop runs would be missed, so return only once it does.
    while (!m_http->is_running()) std::this_thread::yield();
    return m_port;
}

void Server::Stop() {
    if (m_http) m_http->stop();
    if (m_thread.joinable()) m_thread.join();
    m_http.reset();
}

void Server::Routes() {
    httplib::Server& http = *m_http;
    http.Get(R"(/lumafox/api/.*)", [this](const auto& req, auto& res) { HandleApi(req, res); });
    http.Post(R"(/lumafox/api/.*)", [this](const auto& req, auto& res) { HandleApi(req, res); });
    http.Get(R"(/blkr/(.*))", [](const httplib::Request& req, httplib::Response& res) {
        std::string page = req.matches[1];
        std::string safe;
        for (char c : page) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        res.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>" + safe +
                            "</title></head><body><h1>" + safe + "</h1></body></html>",
                        "text/html; charset=utf-8");
    });
    // Remote configuration: one item per request, signed with the shared text.
    http.Get(R"(/corvel/api/app/config/v2/([0-9]+)/base/prod/)", [this](const httplib::Request& req,
                                                                        httplib::Response& res) {
        std::string item = req.get_param_value("item_key");
        std::string family = "corvel/" + item;
        std::optional<Script> script;
        json answer;
        {
            std::lock_guard lock(m_mutex);
            ++m_counts[family];
            auto it = m_scripts.find(family);
            if (it != m_scripts.end()) {
                script = it->second;
                if (it->second.times > 0 && --it->second.times == 0) m_scripts.erase(it);
            }
        }
        static const std::map<std::string, json> served = {
            {"APPSTORE_URL_CODE", json{{"app_url_code", ""}}},
            {"IsOpenFullModule", 1},
            {"IsOpenPromotionAppsWindow", 0},
            {"IsShowRewardWithNoneClick", 0},
            {"YoungAgeLimit", 0},
            {"MainWindowElements", json{{"Blitz", 1},
                                        {"FreeDraw", 1},
                                        {"TodayRemainingCash", 1},
                                        {"PocketStorage", 1},
                                        {"Login", 1},
                                        {"DailyWithdraw", 1},
                                        {"Invite", 1},
                                        {"ContributionLimit", 3000}}},
            {"ForbidRules", json{{"IsSMOpen", 0}, {"ClickNum", 5}, {"ClickRate", 50}}},
            {"RandomForbid", 0},
        };
        auto known = served.find(item);
        if (std::string(req.matches[1]) != m_options.appKey ||
            req.get_param_value("sign") != Md5Upper(m_options.corvelSignText)) {
            answer = json{{"status", kBadSign}, {"data", nullptr}};
        } else if (known == served.end()) {
            answer = json{{"status", kUnknownFamily}, {"data", nullptr}};
        } else {
            answer = json{{"status", kOk}, {"data", json{{item, known->second}}}};
        }
        if (script) {
            if (script->delayMs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(script->delayMs));
            }
            if (script->drop) {
                res.set_content_provider(64, "application/json",
                                         [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            }
            if (script->status) answer["status"] = *script->status;
            if (script->data) answer["data"] = json{{item, *script->data}};
            res.status = script->httpStatus;
            if (script->malformed) {
                res.set_content("{\"status\":1000,\"data\":", "application/json");
                return;
            }
        }
        res.set_content(answer.dump(), "application/json; charset=utf-8");
    });
    if (!m_options.contentDir.empty()) http.set_mount_point("/content", m_options.contentDir);

    // Control: POST /__control/script/<family> with a JSON script; POST /__control/reset.
    http.Post(R"(/__control/script/(.*))",
              [this](const httplib::Request& req, httplib::Response& res) {
                  json in = json::parse(req.body, nullptr, false);
                  if (!in.is_object()) {
                      res.status = 400;
                      res.set_content("script must be a JSON object\n", "text/plain");
                      return;
                  }
                  Script s;
                  if (in.contains("status") && in["status"].is_number_integer())
                      s.status = in["status"];
                  if (in.contains("desc") && in["desc"].is_string()) s.desc = in["desc"];
                  if (in.contains("data")) s.data = in["data"];
                  s.httpStatus = in.value("http_status", 200);
                  s.delayMs = in.value("delay_ms", 0);
                  s.drop = in.value("drop", false);
                  s.malformed = in.value("malformed", false);
                  s.times = in.value("times", -1);
                  SetScript(req.matches[1], std::move(s));
                  res.set_content("ok\n", "text/plain");
              });
    http.Post("/__control/reset", [this](const httplib::Request&, httplib::Response& res) {
        ClearScripts();
        res.set_content("ok\n", "text/plain");
    });
    http.Get(R"(/__control/count/(.*))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 res.set_content(std::to_string(RequestCount(req.matches[1])) + "\n", "text/plain");
             });
}

void Server::HandleApi(const httplib::Request& req, httplib::Response& res) {
    std::string family = req.path.substr(kApiPrefix.size());
    std::map<std::string, std::string> params;
    for (const auto& [key, value] : req.params) params[key] = value;

    std::optional<Script> script;
    json answer;
    {
        std::lock_guard lock(m_mutex);
        ++m_counts[family];
        auto it = m_scripts.find(family);
        if (it != m_scripts.end()) {
            script = it->second;
            if (it->second.times > 0 && --it->second.times == 0) m_scripts.erase(it);
        }
        auto sign = params.find("app_sign");
        std::string given = sign == params.end() ? "" : sign->second;
        if (sign != params.end()) params.erase(sign);
        if (given.empty() || given != Sign(params, m_options.appSecret) ||
            params["app_key"] != m_options.appKey) {
            answer = Envelope(kBadSign, "invalid sign", nullptr);
        } else {
            answer = Answer(family, req.method, params, req.body);
        }
    }
    if (script) {
        if (script->delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(script->delayMs));
        }
        if (script->drop) {
            // Promise a body and close the connection before any of it.
            res.set_content_provider(64, "application/json",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (answer.value("status", 0) != kBadSign) {
            if (script->status) answer["status"] = *script->status;
            if (script->desc) answer["desc"] = *script->desc;
            if (script->data) answer["data"] = *script->data;
        }
        res.status = script->httpStatus;
        if (script->malformed) {
            res.set_content("{\"status\":1000,\"desc\":\"\",\"data\":", "application/json");
            return;
        }
    }
    res.set_content(answer.dump(), "application/json; charset=utf-8");
}

json Server::Answer(const std::string& family, const std::string& method,
                    const std::map<std::string, std::string>& params, const std::string& body) {
    auto deviceParam = params.find("device_id");
    if (deviceParam == params.end() || deviceParam->second.empty()) {
        return Refuse(kNotLoggedIn, "missing device");
    }
    const FamilyTable::Entry* entry = m_families.Find(family);
    if (!entry) return Refuse(kUnknownFamily, "unknown request");
    json& devices = m_state["devices"];
    auto found = devices.find(deviceParam->second);
    json* device = found == devices.end() ? nullptr : &*found;
    if (entry->auth) {
        // Everything under auth/ needs the open id this device was given at its login.
        auto openUid = params.find("open_uid");
        if (!device || openUid == params.end() || openUid->second.empty() ||
            device->value("open_uid", "") != openUid->second) {
            return Refuse(kNotLoggedIn, "请先登录");
        }
    }
    bool dirty = false;
    Call call{family, method, params, body, m_state, device, dirty, NowMs()};
    json answer = entry->handler(call);
    if (dirty) SaveState();
    return answer;
}

}  // namespace Blokora::DevServer
