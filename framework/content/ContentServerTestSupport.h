#pragma once

// A content server for the download tests, on a free loopback port in a thread of its own: it
// serves named files below "/Linux/" with byte ranges, and can misbehave per file (ignore the
// range, send wrong bytes, send more than the file, or close the connection half-way), recording
// every request's Range header.

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vaxo::AssetsTest {

// How the server misbehaves for one file.
struct Fault {
    bool ignoreRange = false;
    int corruptTimes = 0;  // answers with one byte flipped
    int cutTimes = 0;      // answers that stop half-way through
    int extraBytes = 0;    // bytes sent beyond the file
    int missingTimes = 0;  // answers with 404
};

class FaultyContentServer {
public:
    FaultyContentServer() {
        m_http.Get(R"(/Linux/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res);
        });
        // Connections are not kept, so stopping never waits for an idle one to time out.
        m_http.set_keep_alive_max_count(1);
        m_port = m_http.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        while (!m_http.is_running()) std::this_thread::yield();
    }
    ~FaultyContentServer() {
        m_http.stop();
        m_thread.join();
    }

    std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    void Put(const std::string& name, std::string bytes, Fault fault = Fault()) {
        std::lock_guard lock(m_mutex);
        m_files[name] = std::move(bytes);
        m_faults[name] = fault;
    }
    // The Range header of every request for the file, in order ("" for none).
    std::vector<std::string> Ranges(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_ranges[name];
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        std::string bytes;
        Fault fault;
        {
            std::lock_guard lock(m_mutex);
            m_ranges[name].push_back(req.get_header_value("Range"));
            auto it = m_files.find(name);
            if (it == m_files.end()) {
                res.status = 404;
                return;
            }
            bytes = it->second;
            Fault& f = m_faults[name];
            fault = f;
            if (f.corruptTimes > 0) --f.corruptTimes;
            if (f.cutTimes > 0) --f.cutTimes;
            if (f.missingTimes > 0) --f.missingTimes;
        }
        if (fault.missingTimes > 0) {
            res.status = 404;
            res.set_content("not here", "text/plain");
            return;
        }
        if (fault.corruptTimes > 0 && !bytes.empty()) bytes[bytes.size() / 2] ^= 0x5A;
        bytes += std::string(static_cast<size_t>(fault.extraBytes), 'x');
        if (fault.cutTimes > 0 || fault.ignoreRange) {
            // Sent without a length, so no range applies: the whole file, or half of it and then
            // the connection drops.
            const size_t stop = fault.cutTimes > 0 ? bytes.size() / 2 : bytes.size();
            res.set_chunked_content_provider(
                "application/octet-stream",
                [bytes, stop, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                    if (sent >= stop) {
                        if (stop == bytes.size()) sink.done();
                        return stop == bytes.size();
                    }
                    const size_t n = std::min<size_t>(stop - sent, 16384);
                    sink.write(bytes.data() + sent, n);
                    sent += n;
                    return true;
                });
            return;
        }
        // The server library answers a range itself (206 with Content-Range).
        res.set_content(bytes, "application/octet-stream");
    }

    httplib::Server m_http;
    std::thread m_thread;
    int m_port = -1;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<std::string, Fault> m_faults;
    std::map<std::string, std::vector<std::string>> m_ranges;
};

}  // namespace vaxo::AssetsTest
