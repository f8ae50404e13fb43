/*
 * Runs web and local file transfers on a libcurl multi handle held by the engine context, and
 * starts the system browser. Send checks the address, opens any target file, sets up an easy
 * handle and adds it to the multi handle; a frame hook then calls PollAll, during which curl feeds
 * WriteHeader and WriteBody. A transfer that ends or is aborted first leaves the active list, then
 * passes through Finish, which settles the result and calls Complete. Request headers, timeout and
 * target file are read by Send, so they have to be set before it.
 */
#include "engine/net/WebRequest.h"

#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineContextState.h"
#include "engine/Files.h"
#include "engine/Player.h"

// POSIX leaves this declaration to the program. OpenURL hands it to posix_spawnp so that the
// opener inherits this process's environment.
extern char** environ;

namespace Engine {

struct NetState {
    CURLM* multi = nullptr;
    // Non-owning pointers. A request is listed from the end of Send until PollAll or Abort erases
    // it, and its m_self keeps it alive for that span.
    std::vector<WebRequest*> active;
    int hook = 0;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // A context torn down with transfers running aborts them (their handlers hear of it), so no
    // easy handle outlives the multi handle.
    ~NetState() {
        // A completion handler may answer an abort by sending another request, which lands in
        // active again, so the sweep repeats, but at most eight times. Each round walks a copy
        // because Abort erases from active.
        for (int round = 0; round < 8 && !active.empty(); ++round) {
            std::vector<WebRequest*> running = active;
            for (WebRequest* r : running) r->Abort();
        }
        if (multi != nullptr) curl_multi_cleanup(multi);
    }
};
ENGINE_CONTEXT_STATE(NetState);

namespace {
NetState& M() {
    return *Context().net;
}

// Creates the multi handle on first use and registers the frame hook with it, so the hook is added
// once per state. PollAll and WaitForActivity test multi themselves instead of calling this, so
// polling alone does not create it.
CURLM* Multi() {
    NetState& m = M();
    if (m.multi == nullptr) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m.multi = curl_multi_init();
        m.hook = Player::AddHook(FramePhase::WebRequests, [] { WebRequest::PollAll(); });
    }
    return m.multi;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Value 0 to 15 of a hex digit in either case, or -1 for another character: 'B' becomes 'b', then
// 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%41" and the like decoded; nullopt for a broken escape or a NUL.
std::optional<std::string> PercentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must exist. In "a%2" the '%' is at index 1 and 1 + 2 reaches the size 3, so
        // it is refused, while "%41" passes with 0 + 2 < 3.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter A. Decoding runs once: "%2541" becomes "%41" and
        // stays so.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // A C path ends at a NUL, so the name that was checked and the name that is opened could
    // differ.
    if (out.find('\0') != std::string::npos) return std::nullopt;
    return out;
}

// Undoes the decoding for a path handed to curl. Slashes stay as separators; '%', '?' and '#' are
// escaped too, so curl reads them as part of the name. A space is 0x20: its high half 2 and low
// half 0 give "%20".
std::string PercentEncoded(std::string_view path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127, as in UTF-8 names, give table indexes from 0 to 15.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Compares whole path parts, not text, so "/game/data2/x" is not inside "/game/data". Nothing is
// resolved here: both paths must already be free of ".." and links.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // the empty last part of a root ending in '/'
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}
}  // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : m_method(std::move(method)), m_url(std::move(url)) {}

// The easy handle goes before the header list it points to. A request curl still works on cannot
// get here through a dropped reference, since m_self holds one; the file is still open here only
// if Finish did not run.
WebRequest::~WebRequest() {
    if (m_easy) curl_easy_cleanup(static_cast<CURL*>(m_easy));
    if (m_headerList) curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
    if (m_file) std::fclose(static_cast<FILE*>(m_file));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url)));
    r->m_requestBody = std::move(body);
    // Goes through the same check as other headers, so a content type with a line break is logged
    // and left out.
    r->SetRequestHeader("Content-Type", contentType);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("HEAD", std::move(url)));
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A header value may not carry a line break: it would start a header of its own.
    if (name.find_first_of("\r\n:") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        Debug::LogError("WebRequest: refused header '" + name +
                        "' with a line break or colon in it");
        return;
    }
    // Replaces a value stored under the same spelling. Names are compared by case here, so "Range"
    // and "range" are two entries and both are sent.
    m_headers[name] = value;
}

// Only stores the choice; Send opens the file. Send adds no Range header for an append, so a
// caller that continues a download sets it with SetRequestHeader.
void WebRequest::DownloadToFile(std::string path, bool append) {
    m_filePath = std::move(path);
    m_fileAppend = append;
}

// Gives 1 for any finished request, failed ones included, and 0 while the length is unknown. With
// 50 of 200 bytes it is 0.25; the cap holds it at 1 if more arrives than was announced.
float WebRequest::DownloadProgress() const {
    if (IsDone()) return 1.0f;
    if (m_expected <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(m_downloaded) / static_cast<float>(m_expected));
}

// WriteHeader stores names in lower case, so the lookup ignores case. A missing header and an
// empty one both give an empty string.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    auto it = m_responseHeaders.find(Lower(name));
    return it == m_responseHeaders.end() ? std::string() : it->second;
}

// Called by curl with each piece of the body. Returning fewer bytes than given makes curl stop
// with CURLE_WRITE_ERROR, which Finish turns into DataProcessingError; that is how a refusing
// chunk handler or a short file write ends the transfer.
size_t WebRequest::WriteBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    size_t n = size * count;
    r->m_downloaded += n;
    // A chunk handler takes precedence: with both set, the file is opened but gets no bytes. Text
    // stays empty unless neither is set.
    if (r->m_chunkHandler) {
        if (!r->m_chunkHandler(std::string_view(data, n))) return 0;
    } else if (r->m_file) {
        if (std::fwrite(data, 1, n, static_cast<FILE*>(r->m_file)) != n) return 0;
    } else {
        r->m_body.append(data, n);
    }
    return n;
}

// Curl passes one complete header line per call, without a closing NUL. "X-Test: yes\r\n" is
// stored as "x-test" with the value "yes"; a status or blank line without a colon stores nothing,
// and a repeated name keeps its last value.
size_t WebRequest::WriteHeader(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0)
        r->m_responseHeaders.clear();  // a new response (after a redirect)
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string key = Lower(line.substr(0, colon));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() &&
               (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        r->m_responseHeaders[key] = std::string(value);
        if (key == "content-length") {
            // stoll throws on text that is not a number or is too large. The exception is caught
            // here because it must not travel through curl's C code; -1 means the length is
            // unknown.
            try {
                r->m_expected = std::stoll(std::string(value));
            } catch (...) {
                r->m_expected = -1;
            }
        }
    }
    return n;
}

// The request must be owned by a shared_ptr, which the private constructor and the factories
// ensure. A second call returns the same request without starting again. Failures found before
// curl is involved call Complete inside Send, so such a request is done on return; a started
// transfer ends in a later poll or an abort.
std::shared_ptr<WebRequest> WebRequest::Send() {
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
    if (m_started) return self;
    m_started = true;
    // An address without a colon is taken whole as the scheme, so "example" is refused like any
    // unknown scheme.
    std::string scheme = Lower(m_url.substr(0, m_url.find(':')));
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        m_result = Result::ConnectionError;
        m_error = "unsupported address '" + m_url + "'";
        Complete();
        return self;
    }
    std::string address = m_url;
    if (scheme == "file") {
        std::optional<std::string> local;
        // The server mark is tested before the path, so such an address is refused even when it
        // names a file inside the game's folders.
        if (m_fromServer)
            m_error = "refused '" + m_url + "': an address from a server may not name a file";
        else
            local = LocalFileAddress(m_url, &m_error);
        if (!local) {
            Debug::LogError("WebRequest: " + m_error);
            m_result = Result::ConnectionError;
            Complete();
            return self;
        }
        address = std::move(*local);
    }
    // Opened before curl is set up, so a path that cannot be written fails without any network
    // traffic. Without append, "wb" empties an existing file at this point, even if the transfer
    // later fails.
    if (!m_filePath.empty()) {
        Files::CreateDirectories(m_filePath.substr(0, m_filePath.find_last_of('/')));
        m_file = std::fopen(m_filePath.c_str(), m_fileAppend ? "ab" : "wb");
        if (m_file == nullptr) {
            m_result = Result::DataProcessingError;
            m_error = "cannot write '" + m_filePath + "'";
            Complete();
            return self;
        }
    }
    CURL* easy = curl_easy_init();
    m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a web server's redirect may not lead to a file address, which
    // would pass by the check in LocalFileAddress.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect in a row makes curl give up, and Finish reports that as ConnectionError.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate's name match the host, on top of the trusted chain checked by
    // the option before.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which do not mix with a process that has several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // PollAll gets only the easy handle back from curl and finds its request through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (m_timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(m_timeoutSeconds));
    // Applies even without a timeout set: a host that does not answer fails after 15 seconds.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
    if (m_method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl keeps this pointer and does not copy the bytes, so m_requestBody must stay
        // unchanged until the transfer ends. The explicit size lets a body contain NUL bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(m_requestBody.size()));
    } else if (m_method == "HEAD") {
        // Without this curl would wait for the body that Content-Length announces and a HEAD reply
        // does not carry.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    curl_slist* list = nullptr;
    // curl_slist_append copies each string, so the temporary may go. The list itself is not copied
    // by the handle and is kept in m_headerList until the destructor.
    for (const auto& [k, v] : m_headers) list = curl_slist_append(list, (k + ": " + v).c_str());
    m_headerList = list;
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    // From here curl and the active list hold raw pointers to this request. The self-reference
    // keeps it alive if the caller drops its own; Finish releases it.
    m_self = self;
    curl_multi_add_handle(Multi(), easy);
    M().active.push_back(this);
    return self;
}

// Does nothing on a finished request. The handle leaves curl and the active list before Finish
// runs, so a handler called from there no longer finds this request among the running ones.
void WebRequest::Abort() {
    if (IsDone()) return;
    m_aborted = true;
    if (m_easy) {
        curl_multi_remove_handle(Multi(), static_cast<CURL*>(m_easy));
        std::erase(M().active, this);
    }
    m_result = Result::ConnectionError;
    m_error = "Request aborted";
    // -1 is no curl code: it tells Finish to keep the result and error set here.
    Finish(-1);
}

// Shared end of finished and aborted transfers; curlCode is curl's result, or negative for an
// abort.
void WebRequest::Finish(int curlCode) {
    // Closed before Complete, so a completion handler finds the whole file on disk, buffered bytes
    // included.
    if (m_file) {
        std::fclose(static_cast<FILE*>(m_file));
        m_file = nullptr;
    }
    if (curlCode >= 0) {
        CURL* easy = static_cast<CURL*>(m_easy);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &m_responseCode);
        if (curlCode != CURLE_OK) {
            m_result = curlCode == CURLE_WRITE_ERROR ? Result::DataProcessingError
                                                     : Result::ConnectionError;
            m_error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        } else if (m_responseCode >= 400) {
            m_result = Result::ProtocolError;
            m_error = "HTTP/1.1 " + std::to_string(m_responseCode);
        } else {
            m_result = Result::Success;
        }
    }
    // Ends the self-reference but holds the object until this function returns, since a handler
    // run by Complete may drop the last outside reference.
    std::shared_ptr<WebRequest> keep = std::move(m_self);
    Complete();
}

void WebRequest::PollAll() {
    NetState& m = M();
    if (m.multi == nullptr || m.active.empty()) return;
    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    // Asks curl for the next finished transfer each time instead of walking active, so handlers
    // run by Finish may send or abort requests meanwhile.
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied out first: the message is no longer valid once its handle is removed.
        int code = msg->data.result;
        WebRequest* r = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &r);
        curl_multi_remove_handle(m.multi, easy);
        std::erase(m.active, r);
        if (r) r->Finish(code);
    }
}

size_t WebRequest::ActiveCount() {
    return M().active.size();
}

// Steps run in a fixed order: split off the host, refuse a query, decode, resolve, then compare
// with the folders. Decoding before resolving makes "%2e%2e" count as "..". A missing file can
// pass, as weakly_canonical accepts a path whose end does not exist; curl then reports the
// failure.
std::optional<std::string> WebRequest::LocalFileAddress(std::string_view url, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = "refused '" + std::string(url) + "': " + why;
        return std::nullopt;
    };
    if (Lower(url.substr(0, 7)) != "file://") return fail("not a file address");
    std::string_view rest = url.substr(7);
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return fail("no path");
    const std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return fail("a file address names another host");
    rest.remove_prefix(slash);
    // Tested before decoding, so a file name with an escaped "%3F" is still accepted.
    if (rest.find_first_of("?#") != std::string_view::npos)
        return fail("a file address with a query or fragment");
    std::optional<std::string> decoded = PercentDecoded(rest);
    if (!decoded) return fail("a broken escape in the path");
    std::error_code ec;
    // Links and ".." resolved, so the check below is about the file that is really read.
    const fs::path real = fs::weakly_canonical(fs::path(*decoded), ec);
    if (ec) return fail("the path cannot be resolved");
    for (const std::string& folder :
         {Application::ContentPath(), Application::StreamingAssetsPath(),
          Application::PersistentDataPath(), Application::TemporaryCachePath()}) {
        // An unset folder is skipped, as is one that cannot be resolved; the others can still
        // match.
        if (folder.empty()) continue;
        const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
        // Returns the resolved path, not the caller's text, so curl is given the path that was
        // compared.
        if (!ec && IsInside(real, root)) return "file://" + PercentEncoded(real.string());
    }
    return fail("only files of the game's own folders are read");
}

// Only sleeps: no data is moved and no request finishes here, so the caller has to poll
// afterwards. Returns at once when nothing is running.
void WebRequest::WaitForActivity(int timeoutMilliseconds) {
    if (M().multi == nullptr || M().active.empty()) return;
    curl_multi_poll(M().multi, nullptr, 0, timeoutMilliseconds, nullptr);
}

// Returns the stored value: nothing here probes the network, and Send does not consult it. It
// starts as a local area network.
NetworkReachability Network::InternetReachability() {
    return M().reachability;
}
void Network::SetReachability(NetworkReachability reachability) {
    M().reachability = reachability;
}

bool IsWebAddress(std::string_view url) {
    std::string l = Lower(url.substr(0, 8));
    if (l.rfind("http://", 0) != 0 && l.rfind("https://", 0) != 0) return false;
    // Refuses control characters anywhere in the address, line breaks among them; bytes above 127
    // pass.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// True means the opener was started, not that a page appeared. As the address begins with http,
// xdg-open cannot take it for an option.
bool OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogError("OpenURL: refused '" + url + "': only http and https addresses are opened");
        return false;
    }
    pid_t pid = 0;
    // posix_spawnp takes pointers to writable characters, hence the local copies of name and
    // address.
    char prog[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog, arg.data(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Debug::LogError("OpenURL: cannot start xdg-open for '" + url + "'");
        return false;
    }
    // The opener may run as long as the browser does: a thread of its own waits for it, so that
    // it does not stay behind as a zombie and the frame loop never waits.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other error ends the
        // thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Engine
