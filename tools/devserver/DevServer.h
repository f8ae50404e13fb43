#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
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
    std::string corvelSignText;  // the remote configuration's shared signing text
    std::string postBodyKey{};   // the key of the play proofs and the enciphered ID numbers
    // Each packet kind's proof offset ("x;y;z"), keyed by its task key; a kind without one has
    // its proofs checked for form only.
    std::map<std::string, std::string> proofOffsets{};
    // How long state changes may wait before they are written together.
    int saveDelayMs = 100;
};

// A scripted answer for one request family (the path under "/lumafox/api/"; "*" for every
// family without a script of its own), set by a test through the control interface.
struct Script {
    std::optional<int> status;           // envelope status in place of 1000
    std::optional<std::string> desc;     // envelope desc
    std::optional<nlohmann::json> data;  // envelope data in place of the built one
    int httpStatus = 200;
    int delayMs = 0;
    bool drop = false;       // the connection closes before a whole answer is sent
    bool malformed = false;  // a body that is not JSON
    int times = -1;          // answers it applies to; -1 for all
    // Chances, from 0 to 1, that an answer is dropped or malformed (after drop and malformed).
    double dropRate = 0;
    double malformedRate = 0;
    // The answer (its work already done) waits until the test releases the family's held answers
    // (at most a minute): an answer that arrives exactly when a test wants it late.
    bool hold = false;
};

// What the server did with the requests of one family.
struct FamilyStats {
    int requests = 0;   // every request, signature refusals included
    int ok = 0;         // answered with status 1000
    int refused = 0;    // answered with another status
    int dropped = 0;    // connection closed without an answer
    int malformed = 0;  // answered with a body that is not JSON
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
    // Stops serving, joins the thread and writes what is pending.
    void Stop();
    int Port() const { return m_port; }

    // Control from inside the process (the same as the control interface).
    void SetScript(const std::string& family, Script script);
    void ClearScripts();
    // How many requests each family has answered (signature refusals included).
    int RequestCount(const std::string& family) const;
    FamilyStats Stats(const std::string& family) const;
    // Every family's figures, and their sum under "*".
    nlohmann::json StatsJson() const;
    // A copy of a device's record (null when unknown), and a merge into it (false when unknown).
    nlohmann::json DeviceRecord(const std::string& deviceId) const;
    bool PatchDevice(const std::string& deviceId, const nlohmann::json& patch);
    // Writes pending state changes now.
    void Flush();
    // Marks a device's WeChat account bound, as the phone's WeChat authorisation would (nothing in
    // the client can): the open id is claimed for the device; false for an unknown device or an
    // open id another device holds.
    bool MarkWechatBound(const std::string& deviceId, const std::string& openId,
                         const std::string& nickname);
    // Answers of a family held by their script, waiting now; and their release (how many went).
    int HeldCount(const std::string& family) const;
    int Release(const std::string& family);
    // How many times the state file has been written.
    int StateWrites() const;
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
    void ControlRoutes();
    void TestControlRoutes();  // TestControls.cpp
    void WaitForRelease(const std::string& family);
    void ReleaseAll();
    void HandleApi(const httplib::Request& req, httplib::Response& res);
    nlohmann::json Answer(const std::string& family, const httplib::Request& req,
                          const std::map<std::string, std::string>& params);
    // The script that shapes this answer, if any; counts down its times.
    std::optional<Script> TakeScript(const std::string& family);
    void LoadState();
    void MarkDirty();
    void SaverLoop();

    Options m_options;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = -1;
    mutable std::mutex m_mutex;
    nlohmann::json m_state;
    FamilyTable m_families;
    std::map<std::string, Script> m_scripts;
    std::map<std::string, FamilyStats> m_stats;
    std::map<std::string, nlohmann::json> m_last;  // the last request of each family
    std::mt19937 m_random{20261226};

    // State writes are coalesced: a change wakes the saver, which waits saveDelayMs, then writes
    // the whole state atomically outside the request lock.
    std::thread m_saver;
    std::mutex m_saveMutex;  // serialises writes of the file
    std::condition_variable m_saveWake;
    bool m_dirty = false;
    bool m_stopping = false;
    int m_writes = 0;

    // Held answers (TestControls.cpp): per family, the answers waiting and the releases so far.
    mutable std::mutex m_holdMutex;
    std::condition_variable m_holdWake;
    std::map<std::string, int> m_held;
    std::map<std::string, uint64_t> m_releases;
    bool m_holdStop = false;
};

}  // namespace Blokora::DevServer
