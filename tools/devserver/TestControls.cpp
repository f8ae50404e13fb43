// Controls a whole-session test needs beyond scripts: the WeChat binding the phone's WeChat app
// would make, and answers held back until the test lets them go.
#include <chrono>
#include <string>

#include <httplib.h>

#include "tools/devserver/DevServer.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

// A held answer goes by itself after this long, so a test that forgets one still ends.
constexpr auto kMaxHold = std::chrono::seconds(60);

}  // namespace

bool Server::MarkWechatBound(const std::string& deviceId, const std::string& openId,
                             const std::string& nickname) {
    if (!IsAccountText(openId) || nickname.size() > 64) return false;
    std::lock_guard lock(m_mutex);
    json* device = DeviceById(m_state, deviceId);
    if (device == nullptr) return false;
    // The same index the binding family keeps: one WeChat account belongs to one device.
    json& owners = m_state["wx_accounts"];
    if (!owners.is_object()) owners = json::object();
    auto it = owners.find(openId);
    if (it != owners.end() && *it != deviceId) return false;
    owners[openId] = deviceId;
    json& account = (*device)["account"];
    if (!account.is_object()) account = json::object();
    account["wx_account"] = openId;
    account["wx_nickname"] = nickname;
    account["wx_avatar"] = "";
    MarkDirty();
    return true;
}

int Server::HeldCount(const std::string& family) const {
    std::lock_guard lock(m_holdMutex);
    auto it = m_held.find(family);
    return it == m_held.end() ? 0 : it->second;
}

int Server::Release(const std::string& family) {
    std::lock_guard lock(m_holdMutex);
    int released = m_held.count(family) ? m_held[family] : 0;
    ++m_releases[family];
    m_holdWake.notify_all();
    return released;
}

void Server::ReleaseAll() {
    std::lock_guard lock(m_holdMutex);
    m_holdStop = true;
    m_holdWake.notify_all();
}

void Server::WaitForRelease(const std::string& family) {
    // Runs on a worker of the server, outside the state lock: other requests go on meanwhile.
    std::unique_lock lock(m_holdMutex);
    const uint64_t seen = m_releases[family];
    ++m_held[family];
    m_holdWake.wait_for(lock, kMaxHold, [&] { return m_holdStop || m_releases[family] != seen; });
    if (--m_held[family] == 0) m_held.erase(family);
}

void Server::TestControlRoutes() {
    {
        std::lock_guard lock(m_holdMutex);
        m_holdStop = false;
    }
    httplib::Server& http = *m_http;
    // POST /__control/wechat/<device_id> {"open_id": ..., "nickname": ...}: WeChat bound.
    http.Post(
        R"(/__control/wechat/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            json in = req.body.empty() ? json::object() : json::parse(req.body, nullptr, false);
            if (!in.is_object()) {
                res.status = 400;
                return;
            }
            const std::string device = req.matches[1];
            auto text = [&](const char* key, std::string fallback) {
                auto it = in.find(key);
                if (it == in.end()) return fallback;
                return it->is_string() ? it->get<std::string>() : std::string();
            };
            const std::string openId = text("open_id", "wx-" + device);
            const std::string nickname = text("nickname", "微信用户");
            res.status = MarkWechatBound(device, openId, nickname) ? 200 : 404;
        });
    // GET /__control/held/<family>: answers waiting; POST /__control/release/<family>: they go.
    http.Get(R"(/__control/held/(.*))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 res.set_content(std::to_string(HeldCount(req.matches[1])) + "\n", "text/plain");
             });
    http.Post(R"(/__control/release/(.*))",
              [this](const httplib::Request& req, httplib::Response& res) {
                  res.set_content(std::to_string(Release(req.matches[1])) + "\n", "text/plain");
              });
}

}  // namespace Blokora::DevServer
