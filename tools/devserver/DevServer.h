#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/devserver/Family.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Blokora::DevServer {

// What the server needs to know: where its state lives, the app's key and signing secret (the
// same settings the game reads), and an optional static content folder.
struct Options {
    std::string dataDir;
    std::string appKey;
    std::string appSecret;
    std::string contentDir;
    std::string corvelSignText;    // the remote configuration's shared signing text
    std::string postBodyKey = "";  // the client's body key: enciphered identity numbers
};

// A scripted answer for one request family (the path under "/lumafox/api/"), set by a test
// through the control interface.
struct Script {
    std::optional<int> status;           // envelope status in place of 1000
    std::optional<std::string> desc;     // envelope desc
    std::optional<nlohmann::json> data;  // envelope data in place of the built one
    int httpStatus = 200;
    int delayMs = 0;
    bool drop = false;       // the connection closes before a whole answer is sent
    bool malformed = false;  // a body that is not JSON
    int times = -1;          // answers it applies to; -1 for all
};

// The game API under "/lumafox/api/" (signatures checked, per-device state kept in a JSON file),
// the remote configuration under "/corvel/", the content folder under "/content/" with byte
// ranges, the web pages under "/blkr/", and the test control interface under "/__control/".
// It binds to 127.0.0.1 only.
class Server {
public:
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds (0: any free port) and serves on a thread of its own; returns the port, or -1.
    int Start(int port);
    // Stops serving and joins the thread; the state is already on disk.
    void Stop();
    int Port() const { return m_port; }

    // Control from inside the process (the same as the control interface).
    void SetScript(const std::string& family, Script script);
    void ClearScripts();
    // How many requests each family has answered (signature refusals included).
    int RequestCount(const std::string& family) const;
    // The path of the state file.
    std::string StateFile() const;

    // The signature of a parameter set as the game computes it: keys in the client's order, each
    // key followed by its value, then the secret; MD5 in upper-case hex.
    static std::string Sign(const std::map<std::string, std::string>& params,
                            const std::string& secret);
    // The client's key order: "_" before digits before letters, case ignored, lower case first.
    static bool KeyLess(const std::string& a, const std::string& b);

private:
    void Routes();
    void HandleApi(const httplib::Request& req, httplib::Response& res);
    nlohmann::json Answer(const std::string& family, const std::string& method,
                          const std::map<std::string, std::string>& params,
                          const std::string& body);
    void LoadState();
    void SaveState();

    Options m_options;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = -1;
    mutable std::mutex m_mutex;
    nlohmann::json m_state;
    FamilyTable m_families;
    std::map<std::string, Script> m_scripts;
    std::map<std::string, int> m_counts;
};

}  // namespace Blokora::DevServer
