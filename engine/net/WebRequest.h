#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"

namespace Engine {

// An HTTP request (GET, POST, HEAD) driven by the frame loop: transfers progress on the main
// thread once per frame, and completion callbacks run there too, so nothing needs a lock.
// Only http, https and file addresses are followed; TLS peers are verified. A file address is read
// only inside the game's own folders (content, streaming assets, data, cache), and never when the
// caller marked the address as one that came from a server.
class WebRequest : public AsyncOperation {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(
        std::string url, std::string body,
        std::string contentType = "application/x-www-form-urlencoded");
    static std::shared_ptr<WebRequest> Head(std::string url);
    ~WebRequest() override;

    const std::string& Url() const { return m_url; }
    const std::string& Method() const { return m_method; }
    void SetRequestHeader(const std::string& name, const std::string& value);
    const std::map<std::string, std::string>& RequestHeaders() const { return m_headers; }
    // Marks an address given by a server (a download list, a remote setting): such an address may
    // only be a web address.
    void SetFromServer(bool fromServer) { m_fromServer = fromServer; }
    bool FromServer() const { return m_fromServer; }
    // Seconds until the transfer is abandoned (0: no limit).
    void SetTimeout(int seconds) { m_timeoutSeconds = seconds; }
    // Write the body to a file instead of memory (append: continue a partial download).
    void DownloadToFile(std::string path, bool append = false);
    // Receive the body in chunks as it arrives; return false to abort.
    void OnChunk(std::function<bool(std::string_view)> handler) {
        m_chunkHandler = std::move(handler);
    }

    // Starts the transfer; the returned operation is this request.
    std::shared_ptr<WebRequest> Send();
    void Abort();

    Result GetResult() const { return m_result; }
    long ResponseCode() const { return m_responseCode; }
    const std::string& Error() const { return m_error; }
    const std::string& Text() const { return m_body; }
    const std::string& Data() const { return m_body; }
    uint64_t DownloadedBytes() const { return m_downloaded; }
    float DownloadProgress() const;
    std::string GetResponseHeader(std::string_view name) const;
    const std::map<std::string, std::string>& ResponseHeaders() const { return m_responseHeaders; }

    // The engine polls every active transfer once a frame.
    static void PollAll();
    static size_t ActiveCount();
    // The address curl is given for a file address: the file's real path (links resolved) when it
    // lies inside one of the game's folders; nullopt with the reason otherwise.
    static std::optional<std::string> LocalFileAddress(std::string_view url, std::string* error);
    // Blocks until a transfer has something to do or the time is up (tools and tests that wait
    // for a reply without a frame loop).
    static void WaitForActivity(int timeoutMilliseconds);

protected:
    void Tick() override {}

private:
    WebRequest(std::string method, std::string url);
    void Finish(int curlCode);
    static size_t WriteBody(char* data, size_t size, size_t count, void* self);
    static size_t WriteHeader(char* data, size_t size, size_t count, void* self);

    friend struct WebRequestAccess;
    std::string m_method, m_url, m_requestBody;
    std::map<std::string, std::string> m_headers;
    int m_timeoutSeconds = 0;
    std::string m_filePath;
    bool m_fileAppend = false;
    void* m_file = nullptr;
    std::function<bool(std::string_view)> m_chunkHandler;
    void* m_easy = nullptr;
    void* m_headerList = nullptr;
    bool m_fromServer = false;
    bool m_started = false;
    bool m_aborted = false;
    Result m_result = Result::InProgress;
    long m_responseCode = 0;
    std::string m_error;
    std::string m_body;
    uint64_t m_downloaded = 0;
    int64_t m_expected = -1;
    std::map<std::string, std::string> m_responseHeaders;
    std::shared_ptr<WebRequest> m_self;  // alive while the transfer runs
};

// Whether and how the device reaches the network. Tests switch it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Network {
public:
    static NetworkReachability InternetReachability();
    static void SetReachability(NetworkReachability reachability);
};

// Opens an http or https address in the system browser (xdg-open, no shell); the opener is reaped
// when it ends, without waiting for it. Other schemes are refused with an error.
bool OpenURL(const std::string& url);
bool IsWebAddress(std::string_view url);

}  // namespace Engine
