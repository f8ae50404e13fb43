/*
 * Runs a local HTTP server that answers a game's API and its remote configuration, and lets tests
 * script, count and inspect the answers. An API request is counted, matched with a script, checked
 * for its signature and handed to the handler found in the family table, all under m_mutex; delays
 * and sending happen after the lock is released. Handlers work on one JSON document, which the
 * constructor loads. Changes to it set a dirty flag that wakes a saver thread, and Flush then
 * writes the whole document. Start needs the loaded state and the registered families, and Stop
 * ends serving before the last write so that no handler can change the state after it.
 */
#include "tools/devserver/DevServer.h"
#include "tools/devserver/WebPages.h"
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

// HandleApi cuts exactly this many characters off the path to get the family, so the closing slash
// belongs here. The route patterns in Routes spell the same prefix out and have to change with it.
constexpr std::string_view kApiPrefix = "/lumafox/api/";
// Families the statistics keep apart; bodies the server reads at most.
constexpr size_t kMaxAccounts = 512;
// Handed to the HTTP library as its payload limit, so a longer body is refused before a handler
// sees it.
constexpr size_t kMaxBody = 64 * 1024;
// Limits only the copy kept for /__control/last; handlers still get the whole body.
constexpr size_t kMaxRecordedBody = 8 * 1024;

// Rank of a character class in the client's key order; KeyLess compares ranks before it compares
// the characters themselves.
int Weight(unsigned char c) {
    if (c == '_') return 0;
    if (std::isdigit(c)) return 1;
    if (std::isalpha(c)) return 2;
    return 3;
}

// Each digest byte gives two digits, high half first: 0x3F becomes "3F". The 16 bytes of an MD5
// make 32 characters, and the comparisons with a received signature are case-sensitive, so the
// capitals matter.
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

void FamilyTable::Add(std::string method, std::string path, Handler handler, bool auth) {
    // Assignment replaces an entry with the same method and path, so the later registration wins.
    // The method "*" stands for any method, see Find.
    m_exact[method + " " + path] = Entry{std::move(handler), auth};
}

void FamilyTable::AddPrefix(std::string method, std::string prefix, Handler handler, bool auth) {
    m_prefix[method + " " + prefix] = Entry{std::move(handler), auth};
}

// Tries the exact method and path, then the path under "*", then the prefixes. The returned
// pointer refers into the table and is null when nothing fits.
const FamilyTable::Entry* FamilyTable::Find(const std::string& method,
                                            const std::string& path) const {
    std::string request = method + " " + path;
    if (auto it = m_exact.find(request); it != m_exact.end()) return &it->second;
    if (auto it = m_exact.find("* " + path); it != m_exact.end()) return &it->second;
    for (const auto& [prefix, entry] : m_prefix) {
        // The request has to be longer than the prefix: with the prefix "GET a/", "GET a/7"
        // matches but "GET a/" does not. The method is part of the compared text, so "*" has no
        // wildcard meaning among prefixes.
        if (request.size() > prefix.size() && request.compare(0, prefix.size(), prefix) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

// Works in three passes: class and letter at each position, then length, then case. "app_id" comes
// before "appId" because at the fourth character "_" ranks 0 and "I" ranks 2.
bool Server::KeyLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The character functions are undefined for negative values, which a plain char may hold
        // for bytes above 127.
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        int wa = Weight(ca), wb = Weight(cb);
        if (wa != wb) return wa < wb;
        auto la = std::tolower(ca), lb = std::tolower(cb);
        if (la != lb) return la < lb;
    }
    // Length decides before case does, so "aB" comes before "abc" although its second letter is a
    // capital.
    if (a.size() != b.size()) return a.size() < b.size();
    // Same letters apart from case: the first lower-case letter wins.
    for (size_t i = 0; i < n; ++i) {
        // Reached only for keys of equal length that differ in case alone: "ab" comes before "aB",
        // since the first difference has the lower-case letter on the left.
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    // Equal keys must compare as not less, or std::sort would have no valid ordering to work with.
    return false;
}

// Expects decoded values and a set without the signature itself. For a_=1 and b=2 with the secret
// "s", the hashed text is "a_1b2s": no separators, and the secret at the end.
std::string Server::Sign(const std::map<std::string, std::string>& params,
                         const std::string& secret) {
    // The map is ordered by byte value, where capitals come before "_", so the pairs are copied
    // out and sorted again in the client's order.
    std::vector<std::pair<std::string, std::string>> sorted(params.begin(), params.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& x, const auto& y) { return KeyLess(x.first, y.first); });
    std::string text;
    for (const auto& [key, value] : sorted) text += key + value;
    return Md5Upper(text + secret);
}

Server::Server(Options options) : m_options(std::move(options)) {
    // Registration order counts, because a later group replaces entries of the same method and
    // path.
    for (AddFamilies add : kFamilyGroups) add(m_families);
    AddYoungAgeFamilies(m_families);
    // The folder has to exist before the first Flush, which creates its temporary file there.
    std::filesystem::create_directories(m_options.dataDir);
    LoadState();
}

Server::~Server() {
    Stop();
}

std::string Server::StateFile() const {
    return (std::filesystem::path(m_options.dataDir) / "state.json").string();
}

// Runs from the constructor, before any thread exists, and so takes no lock. It leaves m_state
// with a "devices" object in every case, which DeviceRecord needs: reading a missing key through a
// const reference is undefined.
void Server::LoadState() {
    m_state = json{{"devices", json::object()}, {"next_uid", 100001}, {"codes", json::object()}};
    std::ifstream in(StateFile());
    // No file yet means a first run; the fresh state above stays.
    if (!in) return;
    // With exceptions turned off, broken JSON yields a discarded value, which fails the is_object
    // test below.
    json loaded = json::parse(in, nullptr, false);
    if (loaded.is_object() && loaded.contains("devices") && loaded["devices"].is_object()) {
        m_state = std::move(loaded);
        // Indexing adds a null when the key is missing, and the next line turns that, or any other
        // non-object, into an empty index.
        json& codes = m_state["codes"];
        if (!codes.is_object()) codes = json::object();
        // Files from before the invite-code index get theirs built.
        for (auto& [id, device] : m_state["devices"].items()) {
            // The index maps an invite code to its device's id. Codes already present are left
            // alone, so if two devices carry the same code, the one visited first keeps it.
            if (device.is_object() && device.contains("invite_code") &&
                device["invite_code"].is_string() && !codes.contains(device["invite_code"])) {
                codes[device["invite_code"].get<std::string>()] = id;
            }
        }
    } else {
        std::fprintf(stderr, "devserver: state file unreadable, kept as state.json.bad\n");
        std::error_code ec;
        // Moving the file aside keeps the next Flush from replacing it. The error_code form does
        // not throw, so a failed rename does not stop the server from starting with fresh state.
        std::filesystem::rename(StateFile(), StateFile() + ".bad", ec);
    }
}

void Server::MarkDirty() {
    // Called with m_mutex held.
    m_dirty = true;
    // The saver is the only waiter. Without a running saver the flag simply stays set until the
    // next Flush or Start.
    m_saveWake.notify_one();
}

// Takes m_saveMutex first and m_mutex inside it, so a caller must hold neither. The slow file work
// runs with m_mutex free, and requests go on meanwhile.
void Server::Flush() {
    std::lock_guard write(m_saveMutex);
    std::string text;
    {
        std::lock_guard lock(m_mutex);
        if (!m_dirty) return;
        // Cleared under the same lock as the dump: a change made while the file is being written
        // sets the flag again and gets a write of its own.
        m_dirty = false;
        text = m_state.dump();
    }
    std::string tmp = StateFile() + ".tmp";
    {
        // The inner scope closes the stream before the rename below. Writing to a second file
        // leaves the old state file whole if the write breaks off.
        std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
        out << text;
        // Flushing brings buffered write errors, such as a full disk, to light before the stream
        // is tested.
        out.flush();
        if (!out) {
            std::fprintf(stderr, "devserver: cannot write %s\n", tmp.c_str());
            std::lock_guard lock(m_mutex);
            m_dirty = true;  // try again with the next change
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, StateFile(), ec);
    if (ec) std::fprintf(stderr, "devserver: cannot replace the state file\n");
    std::lock_guard lock(m_mutex);
    ++m_writes;
}

int Server::StateWrites() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
}

void Server::SaverLoop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        // The condition is tested before sleeping, so a change that arrives while Flush runs is
        // noticed even though its notification found nobody waiting.
        m_saveWake.wait(lock, [this] { return m_dirty || m_stopping; });
        if (m_stopping) return;
        // Let the changes of the next moments join this write.
        m_saveWake.wait_for(lock, std::chrono::milliseconds(m_options.saveDelayMs),
                            [this] { return m_stopping; });
        // Flush locks m_mutex itself, and a std::mutex must not be locked twice by one thread.
        lock.unlock();
        Flush();
        lock.lock();
    }
}

void Server::SetScript(const std::string& family, Script script) {
    std::lock_guard lock(m_mutex);
    // Replaces the family's earlier script together with whatever count it had left.
    m_scripts[family] = std::move(script);
}

void Server::ClearScripts() {
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
}

int Server::RequestCount(const std::string& family) const {
    // Takes no lock here, since Stats takes it and the mutex is not recursive.
    return Stats(family).requests;
}

FamilyStats Server::Stats(const std::string& family) const {
    std::lock_guard lock(m_mutex);
    auto it = m_stats.find(family);
    // An unknown family gives zeros and no new entry.
    return it == m_stats.end() ? FamilyStats{} : it->second;
}

json Server::StatsJson() const {
    std::lock_guard lock(m_mutex);
    json out = json::object();
    FamilyStats sum;
    auto write = [](const FamilyStats& s) {
        return json{{"requests", s.requests},
                    {"ok", s.ok},
                    {"refused", s.refused},
                    {"dropped", s.dropped},
                    {"malformed", s.malformed}};
    };
    for (const auto& [family, s] : m_stats) {
        out[family] = write(s);
        // Remote configuration items are listed one by one but stay out of the "*" sum, just as a
        // "*" script does not apply to them.
        if (family.rfind("corvel/", 0) == 0) continue;
        sum.requests += s.requests;
        sum.ok += s.ok;
        sum.refused += s.refused;
        sum.dropped += s.dropped;
        sum.malformed += s.malformed;
    }
    out["*"] = write(sum);
    return out;
}

json Server::DeviceRecord(const std::string& deviceId) const {
    std::lock_guard lock(m_mutex);
    const json& devices = m_state["devices"];
    auto it = devices.find(deviceId);
    return it == devices.end() ? json(nullptr) : *it;
}

bool Server::PatchDevice(const std::string& deviceId, const json& patch) {
    std::lock_guard lock(m_mutex);
    json& devices = m_state["devices"];
    auto it = devices.find(deviceId);
    if (it == devices.end() || !patch.is_object()) return false;
    // A JSON merge patch: objects merge key by key, a null removes its key, and other values,
    // arrays included, replace what was there.
    it->merge_patch(patch);
    MarkDirty();
    return true;
}

std::optional<Script> Server::TakeScript(const std::string& family) {
    // Called with m_mutex held.
    auto it = m_scripts.find(family);
    // A family's own script hides the "*" one. The "*" script has a single count shared by all who
    // fall back to it, so times 3 covers three requests in total, not three per family.
    if (it == m_scripts.end() && family.rfind("corvel/", 0) != 0) it = m_scripts.find("*");
    if (it == m_scripts.end()) return std::nullopt;
    // Copied before the count goes down, since the next line may erase the original.
    Script script = it->second;
    // With times 2 the first request leaves 1, the second brings it to 0 and removes the script,
    // and the third finds none. Zero or a negative number is never counted down.
    if (it->second.times > 0 && --it->second.times == 0) m_scripts.erase(it);
    std::uniform_real_distribution<double> chance(0, 1);
    // A number is drawn only when a rate is set, so after a given seed the same sequence of rated
    // requests gives the same outcomes. Draws lie below 1, so a rate of 1 hits each time.
    if (script.dropRate > 0 && chance(m_random) < script.dropRate) script.drop = true;
    if (script.malformedRate > 0 && chance(m_random) < script.malformedRate) {
        script.malformed = true;
    }
    return script;
}

// Call Stop before starting again: assigning to a std::thread that is still joinable ends the
// process. When binding fails no thread has been started.
int Server::Start(int port) {
    m_http = std::make_unique<httplib::Server>();
    // One request per connection: a stop then never waits for an idle client's keep-alive.
    m_http->set_keep_alive_max_count(1);
    m_http->set_payload_max_length(kMaxBody);
    Routes();
    ControlRoutes();
    if (port == 0) {
        m_port = m_http->bind_to_any_port("127.0.0.1");
    } else {
        m_port = m_http->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m_port <= 0) {
        m_http.reset();
        return m_port = -1;
    }
    // Has to be reset before the saver starts, or after an earlier Stop the new thread would
    // return at once.
    m_stopping = false;
    m_saver = std::thread([this] { SaverLoop(); });
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // A stop before the loop runs would be missed, so return only once it does.
    while (!m_http->is_running()) std::this_thread::yield();
    return m_port;
}

// May be called repeatedly, as the destructor does after an explicit Stop: a null server, joined
// threads and a clean flag leave nothing to do.
void Server::Stop() {
    if (m_http) m_http->stop();
    // Once the listening thread is joined no handler is running, so the server object can go and
    // the state no longer changes through requests.
    if (m_thread.joinable()) m_thread.join();
    m_http.reset();
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that it cannot fall between the saver's test of its condition and
        // its going to sleep, where the notification would be lost.
        m_stopping = true;
        m_saveWake.notify_all();
    }
    if (m_saver.joinable()) m_saver.join();
    // The saver returns on a stop without looking at m_dirty, so changes it had not yet picked up
    // are written here.
    Flush();
}

namespace {

// Closes the connection after promising a body, so the client sees no answer.
void Drop(httplib::Response& res) {
    res.set_content_provider(64, "application/json",
                             [](size_t, size_t, httplib::DataSink&) { return false; });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding that keeps "+" as it is: the client writes Base64 values raw.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow the percent sign: "%41" has them and gives "A", while "%4" at the
        // end of the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// The query of a request target as keys and values; nullopt for a broken escape or a key given
// twice.
std::optional<std::map<std::string, std::string>> ParseQuery(const std::string& target) {
    std::map<std::string, std::string> params;
    size_t mark = target.find('?');
    if (mark == std::string::npos) return params;
    std::string_view query(target);
    query.remove_prefix(mark + 1);
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        // At the last pair there is no "&" left, and the empty view ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Tolerates doubled, leading or trailing "&", as in "a=1&&b=2".
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        auto key = Unescape(pair.substr(0, eq));
        // Only the first "=" divides, so Base64 padding stays in the value: "k=ab==" gives "ab==".
        // A key without "=" gets an empty value.
        auto value = Unescape(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        if (!key || !value || key->empty()) return std::nullopt;
        // emplace reports a key that is already there. Keys are compared after decoding, so "a"
        // and "%61" count as the same.
        if (!params.emplace(std::move(*key), std::move(*value)).second) return std::nullopt;
    }
    return params;
}

}  // namespace

void Server::Routes() {
    httplib::Server& http = *m_http;
    http.Get(R"(/lumafox/api/.*)", [this](const auto& req, auto& res) { HandleApi(req, res); });
    http.Post(R"(/lumafox/api/.*)", [this](const auto& req, auto& res) { HandleApi(req, res); });
    AddWebPages(http);
    // Remote configuration: one item per request, signed with the shared text.
    http.Get(R"(/corvel/api/app/config/v2/([0-9]+)/base/prod/)",
             [this](const httplib::Request& req, httplib::Response& res) {
                 std::string item = req.get_param_value("item_key");
                 std::string family = "corvel/" + item;
                 std::optional<Script> script;
                 json answer;
                 {
                     std::lock_guard lock(m_mutex);
                     ++m_stats[family].requests;
                     // Taken under the lock because it changes the script's count and may draw
                     // from m_random.
                     script = TakeScript(family);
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
                     if (script->drop) return Drop(res);
                     if (script->status) answer["status"] = *script->status;
                     // The script gives the bare value, which is wrapped under the item's name:
                     // data 1 for RandomForbid is sent as {"RandomForbid":1}.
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
    // The icons of the promoted-games list.
    http.Get(R"(/promo/icon/([0-9]{1,2})\.png)",
             [](const httplib::Request& req, httplib::Response& res) {
                 // The pattern admits one or two digits, so the conversion cannot fail or
                 // overflow.
                 std::string png = PromotionIconPng(std::stoi(req.matches[1]));
                 if (png.empty()) {
                     res.status = 404;
                     return;
                 }
                 res.set_content(png, "image/png");
             });
}

void Server::ControlRoutes() {
    httplib::Server& http = *m_http;
    // POST /__control/script/<family> with a JSON script; POST /__control/reset.
    http.Post(
        R"(/__control/script/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            json in = json::parse(req.body, nullptr, false);
            if (!in.is_object()) {
                res.status = 400;
                res.set_content("script must be a JSON object\n", "text/plain");
                return;
            }
            Script s;
            if (in.contains("status") && in["status"].is_number_integer()) s.status = in["status"];
            if (in.contains("desc") && in["desc"].is_string()) s.desc = in["desc"];
            // Any JSON type is accepted. An explicit null counts as given and replaces the built
            // data, whereas a missing key leaves it alone.
            if (in.contains("data")) s.data = in["data"];
            // The fallback's type decides the conversion: 0 reads an int, 0.0 a double. A missing
            // value or one that is not a number takes the fallback without an error.
            auto number = [&](const char* key, auto fallback) {
                auto it = in.find(key);
                return it != in.end() && it->is_number() ? it->get<decltype(fallback)>() : fallback;
            };
            auto flag = [&](const char* key) {
                auto it = in.find(key);
                return it != in.end() && it->is_boolean() && it->get<bool>();
            };
            s.httpStatus = number("http_status", 200);
            s.delayMs = number("delay_ms", 0);
            s.drop = flag("drop");
            s.malformed = flag("malformed");
            s.times = number("times", -1);
            s.dropRate = number("drop_rate", 0.0);
            s.malformedRate = number("malformed_rate", 0.0);
            if (s.httpStatus < 100 || s.httpStatus > 599 || s.delayMs < 0 || s.delayMs > 60000 ||
                s.dropRate < 0 || s.dropRate > 1 || s.malformedRate < 0 || s.malformedRate > 1) {
                res.status = 400;
                res.set_content("script value out of range\n", "text/plain");
                return;
            }
            SetScript(req.matches[1], std::move(s));
            res.set_content("ok\n", "text/plain");
        });
    // Removes scripts only; counts, recorded requests and device records stay.
    http.Post("/__control/reset", [this](const httplib::Request&, httplib::Response& res) {
        ClearScripts();
        res.set_content("ok\n", "text/plain");
    });
    http.Post("/__control/seed", [this](const httplib::Request& req, httplib::Response& res) {
        char* end = nullptr;
        unsigned long seed = std::strtoul(req.body.c_str(), &end, 10);
        // A line break after the number is accepted, so "42\n" seeds 42, while "42x" is refused.
        if (req.body.empty() || (*end != '\0' && *end != '\n')) {
            res.status = 400;
            return;
        }
        // TakeScript draws from the same generator under this lock.
        std::lock_guard lock(m_mutex);
        m_random.seed(static_cast<std::mt19937::result_type>(seed));
        res.set_content("ok\n", "text/plain");
    });
    http.Get(R"(/__control/count/(.*))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 res.set_content(std::to_string(RequestCount(req.matches[1])) + "\n", "text/plain");
             });
    http.Get("/__control/stats", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(StatsJson().dump(), "application/json");
    });
    // The last request of a family as the server received it.
    http.Get(R"(/__control/last/(.*))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 std::lock_guard lock(m_mutex);
                 // Families beyond the account limit are recorded together under "(other)", so
                 // that is the name to ask for.
                 auto it = m_last.find(req.matches[1]);
                 if (it == m_last.end()) {
                     res.status = 404;
                     return;
                 }
                 res.set_content(it->second.dump(), "application/json");
             });
    // A device's record, and a merge into it (seeding balances for a test).
    http.Get(R"(/__control/device/(.*))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 json record = DeviceRecord(req.matches[1]);
                 // The body is then the JSON text null, sent with the 404.
                 if (record.is_null()) res.status = 404;
                 res.set_content(record.dump(), "application/json");
             });
    http.Post(R"(/__control/device/(.*))",
              [this](const httplib::Request& req, httplib::Response& res) {
                  json patch = json::parse(req.body, nullptr, false);
                  if (!patch.is_object()) {
                      res.status = 400;
                      return;
                  }
                  res.status = PatchDevice(req.matches[1], patch) ? 200 : 404;
              });
}

void Server::HandleApi(const httplib::Request& req, httplib::Response& res) {
    // The route matches only paths that begin with the prefix, so the cut stays in range; what is
    // left for "/lumafox/api/auth/x" is "auth/x".
    std::string family = req.path.substr(kApiPrefix.size());
    std::optional<Script> script;
    json answer;
    {
        std::lock_guard lock(m_mutex);
        // Paths are the client's to choose; past a bound, new ones share one account.
        std::string account = family;
        // A known family keeps its account after the limit is reached. Scripts are still looked up
        // by the real family name below.
        if (m_stats.size() >= kMaxAccounts && !m_stats.count(family)) account = "(other)";
        FamilyStats& stats = m_stats[account];
        ++stats.requests;
        script = TakeScript(family);
        m_last[account] = json{{"method", req.method},
                               {"target", req.target},
                               {"body", req.body.substr(0, kMaxRecordedBody)},
                               {"content_type", req.get_header_value("Content-Type")},
                               {"user_agent", req.get_header_value("User-Agent")}};
        // Reads the raw target because the library's own query parsing turns "+" into a space,
        // which would alter Base64 values and with them the signature.
        auto params = ParseQuery(req.target);
        std::string given;
        if (params) {
            auto sign = params->find("app_sign");
            if (sign != params->end()) {
                given = sign->second;
                // The signature does not cover itself, so it has to leave the set before Sign
                // runs.
                params->erase(sign);
            }
        }
        // The order of the tests matters: params is read only once it is known to exist, and the
        // app_key lookup, which adds a missing key to the map, comes after Sign has used the set.
        if (!params || given.empty() || given != Sign(*params, m_options.appSecret) ||
            (*params)["app_key"] != m_options.appKey) {
            answer = Refuse(kBadSign, "invalid sign");
        } else {
            // Runs even when the script will drop or spoil the answer, so a test can see what
            // happens when the work is done but the client never learns of it.
            answer = Answer(family, req, *params);
        }
        if (script && script->drop) {
            ++stats.dropped;
        } else if (script && script->malformed) {
            ++stats.malformed;
        } else {
            int status = answer.value("status", 0);
            // Must follow the same rule as the override below: a scripted status never hides a
            // failed signature, neither in the figures nor in the answer.
            if (script && script->status && status != kBadSign) status = *script->status;
            ++(status == kOk ? stats.ok : stats.refused);
        }
    }
    if (script) {
        if (script->delayMs > 0) {
            // Sleeps without m_mutex, so a delayed answer does not hold up other requests.
            std::this_thread::sleep_for(std::chrono::milliseconds(script->delayMs));
        }
        if (script->drop) return Drop(res);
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

// Called with m_mutex held, since it reads and changes m_state and may call MarkDirty. The device
// is checked before the family, so a request lacking both is refused as not logged in.
json Server::Answer(const std::string& family, const httplib::Request& req,
                    const std::map<std::string, std::string>& params) {
    auto deviceParam = params.find("device_id");
    if (deviceParam == params.end() || deviceParam->second.empty()) {
        return Refuse(kNotLoggedIn, "missing device");
    }
    const FamilyTable::Entry* entry = m_families.Find(req.method, family);
    if (!entry) return Refuse(kUnknownFamily, "unknown request");
    json& devices = m_state["devices"];
    auto found = devices.find(deviceParam->second);
    // Null for a device without a record; entries that need no login still get called with it.
    json* device = found == devices.end() ? nullptr : &*found;
    if (entry->auth) {
        // Everything under auth/ needs the open id this device was given at its login.
        auto openUid = params.find("open_uid");
        // An empty open_uid is refused outright; otherwise it would equal the empty default used
        // for a record that has none.
        if (!device || openUid == params.end() || openUid->second.empty() ||
            device->value("open_uid", "") != openUid->second) {
            return Refuse(kNotLoggedIn, "请先登录");
        }
    }
    bool dirty = false;
    // Read once, so the day change and the handler work with the same moment.
    int64_t now = NowMs();
    if (device) {
        int64_t day = Count(*device, "day");
        RollDay(*device, now);
        // Comparing the day before and after RollDay gets a rolled-over record saved even if the
        // handler itself changes nothing.
        dirty = day != Count(*device, "day");
    }
    Call call{family, req.method, params, req.body, m_state, device, dirty, now, m_options};
    // Start sets m_port before the listening thread exists, so the real port is known here even
    // when any free one was asked for.
    call.origin = "http://127.0.0.1:" + std::to_string(m_port);
    json answer;
    try {
        answer = entry->handler(call);
    } catch (const json::exception& e) {
        // A record of unexpected shape (a hand-edited state file) must not take the server down.
        std::fprintf(stderr, "devserver: %s: %s\n", family.c_str(), e.what());
        answer = Refuse(kBadField, "server error");
    }
    if (dirty) MarkDirty();
    return answer;
}

}  // namespace Blokora::DevServer
