// The content update at start against a real static file server (nginx) and against the
// devserver, serving one folder: changed bundles are downloaded with their checks, put in place
// and loaded; a start killed at any point of the update leaves content that loads whole, old or
// new, and the next start finishes the job.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/WallClock.h"
#include "engine/assets/AssetBundleFormat.h"
#include "framework/content/Utility.h"
#include "framework/content/Versions.h"
#include "framework/data/ClientSecrets.h"
#include "tests/e2e/BootChild.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::E2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The two bundles the server changes: both are in use once play has started.
const std::vector<std::string> kChanged = {"folderbundle_prefab", "folderbundle_ui_mainwindow"};
// Every start is given this same instant, 02:00:00 on 2 March 2026, as its UTC clock, so the
// outcome does not depend on the day the tests run.
const int64_t kDay1 = Engine::WallClock::FromFields(2026, 3, 2, 2, 0, 0);

// Binding with port 0 lets the kernel choose an unused port, and getsockname reads back which one
// it was. The socket is closed again so that the server started next can bind that number itself.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// A TCP connection that is opened and closed without sending a request. It succeeds as soon as
// something listens on the port, so it serves both as the startup wait and as the health check.
bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// nginx as the content server: its own prefix, configuration, pid file and logs, in the
// foreground as a single process, serving `folder` under /content/ on a free loopback port.
class Nginx {
public:
    // `folder` comes without a trailing slash, since the alias line adds it. The logs folder has
    // to exist before the launch, because both nginx and the output redirection open files in it.
    Nginx(const std::string& prefix, const std::string& folder) : m_prefix(prefix) {
        fs::create_directories(prefix + "/logs");
        m_port = FreePort();
        // The stream is a temporary that closes at the end of this statement, so the configuration
        // is complete on disk before nginx reads it. The temp paths all lie under the prefix, so
        // nginx needs no write access to system folders.
        std::ofstream(prefix + "/nginx.conf")
            << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
            << "pid " << prefix << "/nginx.pid;\nerror_log " << prefix << "/logs/error.log;\n"
            << "events { worker_connections 64; }\nhttp {\n"
            << "  access_log " << prefix << "/logs/access.log;\n"
            << "  client_body_temp_path " << prefix << "/tmp-body;\n"
            << "  proxy_temp_path " << prefix << "/tmp-proxy;\n"
            << "  fastcgi_temp_path " << prefix << "/tmp-fastcgi;\n"
            << "  uwsgi_temp_path " << prefix << "/tmp-uwsgi;\n"
            << "  scgi_temp_path " << prefix << "/tmp-scgi;\n"
            << "  server {\n    listen 127.0.0.1:" << m_port << ";\n"
            << "    location /content/ { alias " << folder << "/; }\n  }\n}\n";
        // Debian puts it in /usr/sbin, which a user's PATH may lack.
        const std::string program = fs::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
        // With "daemon off" and "master_process off" the process started here is the server
        // itself, so its id is the one to signal later. The -e option sends errors that occur
        // before the configuration is read to the same log as later ones.
        m_pid = SpawnProgram(
            {program, "-p", prefix, "-c", prefix + "/nginx.conf", "-e", prefix + "/logs/error.log"},
            {}, {}, prefix + "/logs/stdout.log");
        // Waits at most 500 times 10 ms, about 5 s, and not at all when the launch gave -1. A
        // timeout raises no failure here, so a test has to check Running() before it uses the
        // server.
        for (int i = 0; i < 500 && m_pid > 0 && !Accepts(m_port); ++i) usleep(10000);
    }
    // SIGQUIT asks nginx for a graceful stop, and the wait reaps the process. A test holds its
    // Nginx as a local, so this runs before TearDown deletes the folder nginx writes to.
    ~Nginx() {
        if (m_pid > 0) {
            kill(m_pid, SIGQUIT);
            WaitExit(m_pid);
        }
    }
    bool Running() const { return m_pid > 0 && Accepts(m_port); }
    std::string URL() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/content/"; }
    std::string Log() const { return ReadText(m_prefix + "/logs/error.log"); }

private:
    std::string m_prefix;
    int m_port = 0;
    // Stays at or below zero unless the launch worked; the wait loop, the destructor and Running()
    // all test for that.
    pid_t m_pid = -1;
};

// Gives each test its own temporary folder holding the served content, the game's data, the
// server's files and the reports. A test first picks a server, which puts its address in
// BLOKORA_CONTENT_SERVER, and then starts the game as child processes that inherit the variable.
// The data folder is kept between the starts of one test, so a later start meets what an earlier
// one left.
class ContentUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/blokora-update-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // mkdtemp creates the folder for its owner alone (0700); this opens it to 0755 so that a
        // server under another account can read it.
        fs::permissions(m_dir, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        // A failed ASSERT inside the helper returns only from the helper, but it marks the test as
        // fatally failed and gtest then skips the test body.
        MakeServerFolder();
    }
    void TearDown() override {
        // The devserver is stopped before its folder is deleted, and the variable is cleared so
        // that the next test cannot inherit this address.
        if (m_devserver) m_devserver->Stop();
        unsetenv("BLOKORA_CONTENT_SERVER");
        // The error_code overload keeps a failed cleanup from throwing.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The built content with two bundles changed (one of them made large enough to take several
    // frames) and the manifest at 1.0.1.
    void MakeServerFolder() {
        const fs::path built = fs::path(BLOKORA_BINARY_DIR) / "generated-content/Linux";
        m_server = m_dir + "/server";
        fs::create_directories(m_server);
        fs::copy(built, m_server + "/Linux", fs::copy_options::recursive);
        vaxo::Versions manifest;
        ASSERT_TRUE(manifest.TryRead(
            Engine::Files::ReadAll(m_server + "/Linux/versions.bundle").value(), nullptr));
        // Only the copy in memory changes until the loop has entered the new length and checksum
        // of every changed bundle; the manifest is saved once, after that.
        manifest.ver = "1.0.1";
        // The fixed seed yields the same padding, and so the same checksums, on every run.
        std::mt19937 random(7);
        for (const std::string& name : kChanged) {
            const std::string path = m_server + "/Linux/" + name;
            const std::string old = Engine::Files::ReadAll(path).value();
            Engine::AssetBundleFormat::Index index;
            ASSERT_TRUE(Engine::AssetBundleFormat::ReadIndex(old, index, nullptr));
            std::vector<Engine::AssetBundleFormat::Input> inputs;
            // The existing entries are carried over with their path and type, each with its own
            // copy of the bytes, so the rebuilt bundle still holds all that the shipped one did.
            for (const auto& e : index.entries)
                inputs.push_back(
                    {e.path, e.type,
                     std::string(Engine::AssetBundleFormat::EntryBytes(old, index, e))});
            // A template read again with one more line at its end: new bytes, the same window.
            for (auto& input : inputs)
                if (input.type == "Template") {
                    input.bytes += "\n";
                    // Only the first template is altered; a bundle without one differs by the
                    // padding alone.
                    break;
                }
            // Each bundle in kChanged grows by 6 << 20 = 6291456 bytes. Random bytes hardly
            // compress, so the size holds even where something packs them.
            std::string padding(6 << 20, '\0');
            for (auto& c : padding) c = static_cast<char>(random());
            // The padding goes beside the first entry: a path "a/b/c" gives the folder "a/b".
            const std::string folder =
                inputs.front().path.substr(0, inputs.front().path.rfind('/'));
            inputs.push_back({folder + "/update-padding.bin", "Text", padding});
            std::string bytes;
            ASSERT_TRUE(Engine::AssetBundleFormat::Write(inputs, bytes, nullptr));
            ASSERT_TRUE(Engine::Files::WriteAllAtomic(path, bytes));
            auto ref = manifest.GetBundle(name);
            ASSERT_TRUE(ref) << name;
            // The entry is edited in place. Both values must come from the final bytes, or the
            // downloaded file would fail its check.
            ref->len = static_cast<int64_t>(bytes.size());
            ref->crc = vaxo::Utility::GetCRC32Hash(bytes);
            // Kept so that tests can compare a downloaded file byte for byte and cut a partial one
            // from it.
            m_served[name] = bytes;
        }
        ASSERT_TRUE(manifest.Save(m_server + "/Linux/versions.bundle"));
        fs::permissions(m_dir, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    }

    // The content directory is set before the secrets are reloaded, and the reload comes before
    // the Get calls, whose results are dereferenced unchecked. The server listens on the port that
    // Start returns.
    void ServeWithDevserver() {
        Engine::Application::SetContentDirectory(BLOKORA_CONTENT_DIR);
        Framework::ClientSecrets::Reload();
        m_devserver = std::make_unique<Blokora::DevServer::Server>(Blokora::DevServer::Options{
            m_dir + "/devserver", *Framework::ClientSecrets::Get("appKey"),
            *Framework::ClientSecrets::Get("appSecret"), m_server,
            *Framework::ClientSecrets::Get("corvelSignText")});
        const int port = m_devserver->Start(0);
        ASSERT_GT(port, 0);
        setenv("BLOKORA_CONTENT_SERVER",
               ("http://127.0.0.1:" + std::to_string(port) + "/content/").c_str(), 1);
    }

    BootOptions Options(bool checkVersion = true) {
        BootOptions options;
        options.utcMilliseconds = kDay1;
        options.checkVersion = checkVersion;
        options.waitForNetwork = true;
        options.playSeconds = 3;
        options.dataDir = m_dir + "/data";
        // The counter gives each start its own report file, so a start that writes nothing cannot
        // be mistaken for an earlier one.
        options.reportPath = m_dir + "/report-" + std::to_string(m_starts++) + ".json";
        return options;
    }
    Json Start(BootOptions options) {
        return RunGameChild("--boot-child", ToArgument(options), options.reportPath);
    }
    // A start that kills itself at `killAt`; true when it did.
    bool StartKilled(const std::string& killAt) {
        BootOptions options = Options();
        options.killAt = killAt;
        // Spawned directly because RunGameChild would count the kill as a test failure. WaitExit
        // would not do either, since it returns -1 for any signal and hides which one it was.
        const pid_t pid = SpawnProgram({"/proc/self/exe", "--boot-child", ToArgument(options)});
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return false;
        // A start that ran to its end never reached the kill point and gives false, as does one
        // that died in another way.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // A missing file reads as empty, so the comparison fails instead of throwing.
    std::string Downloaded(const std::string& name) {
        return Engine::Files::ReadAll(m_dir + "/data/Bundles/" + name).value_or("");
    }
    // Every changed bundle loads from one place: all from the download (new) or all shipped.
    void ExpectWholeContent(const Json& report, bool updated) {
        ASSERT_TRUE(report["mainSceneLoaded"]) << report.dump(2);
        EXPECT_EQ(report["contentVersion"], updated ? "1.0.1" : "1.0.0");
        for (const std::string& name : kChanged) {
            // The defaults turn a bundle missing from the report into "loaded" false, which is a
            // readable failure and not an exception.
            const Json bundle = report.value("bundles", Json::object()).value(name, Json::object());
            EXPECT_TRUE(bundle.value("loaded", false)) << name << report.dump(2);
            const std::string url = bundle.value("url", "");
            if (updated) {
                EXPECT_EQ(url, m_dir + "/data/Bundles/" + name);
                // EXPECT_TRUE on the comparison keeps megabytes of binary out of the failure
                // message.
                EXPECT_TRUE(Downloaded(name) == m_served[name]) << name;
            } else {
                // m_dir is unique to the test, so a url without it points outside everything the
                // test downloaded.
                EXPECT_EQ(url.find(m_dir), std::string::npos) << name << " " << url;
            }
        }
    }

    void UpdatesAndLoadsTheChangedBundles() {
        Json first = Start(Options());
        EXPECT_FALSE(first.contains("messageBox")) << first.dump(2);
        EXPECT_EQ(first["chain"].back(), "ProcedureAppPlayLaunch");
        ExpectWholeContent(first, true);
        EXPECT_TRUE(fs::exists(m_dir + "/data/Bundles/versions.bundle"));
        // A start without the check keeps the downloaded content.
        ExpectWholeContent(Start(Options(false)), true);
    }

    // A cut download: a partial file in the cache, resumed by the next start with a range.
    void ResumesACutDownload() {
        const std::string name = kChanged[1];
        const std::string crc = vaxo::Utility::GetCRC32Hash(m_served[name]);
        // The partial file is named by the checksum of the new bundle and the bundle's name. It
        // holds the first 1 << 20 = 1048576 bytes of the real content, so appending the rest gives
        // a file that passes its check.
        ASSERT_TRUE(Engine::Files::WriteAllAtomic(m_dir + "/data/cache/" + crc + "." + name,
                                                  m_served[name].substr(0, 1 << 20)));
        ExpectWholeContent(Start(Options()), true);
    }

    std::string m_dir, m_server;
    std::map<std::string, std::string> m_served;
    std::unique_ptr<Blokora::DevServer::Server> m_devserver;
    int m_starts = 0;
};

TEST_F(ContentUpdateTest, AgainstTheDevserver) {
    ServeWithDevserver();
    UpdatesAndLoadsTheChangedBundles();
}

TEST_F(ContentUpdateTest, AgainstNginx) {
    Nginx nginx(m_dir + "/nginx", m_server);
    ASSERT_TRUE(nginx.Running()) << nginx.Log();
    setenv("BLOKORA_CONTENT_SERVER", nginx.URL().c_str(), 1);
    UpdatesAndLoadsTheChangedBundles();
}

// A full download would satisfy the content check too, so the 206 status in the log is what shows
// that only a part was sent.
TEST_F(ContentUpdateTest, ACutDownloadResumesAgainstNginx) {
    Nginx nginx(m_dir + "/nginx", m_server);
    ASSERT_TRUE(nginx.Running()) << nginx.Log();
    setenv("BLOKORA_CONTENT_SERVER", nginx.URL().c_str(), 1);
    ResumesACutDownload();
    // The access log shows the range the start asked for.
    EXPECT_NE(ReadText(m_dir + "/nginx/logs/access.log").find(" 206 "), std::string::npos);
}

TEST_F(ContentUpdateTest, ACutDownloadResumesAgainstTheDevserver) {
    ServeWithDevserver();
    ResumesACutDownload();
}

TEST_F(ContentUpdateTest, AFileThatKeepsFailingItsCheckEndsInTheFailureDialog) {
    // The manifest promises other bytes than the server has.
    vaxo::Versions manifest;
    ASSERT_TRUE(manifest.TryRead(
        Engine::Files::ReadAll(m_server + "/Linux/versions.bundle").value(), nullptr));
    // Only the checksum is altered. The length still matches the served file, so the hash
    // comparison is what has to reject it.
    manifest.GetBundle(kChanged[1])->crc = "00000000";
    ASSERT_TRUE(manifest.Save(m_server + "/Linux/versions.bundle"));
    ServeWithDevserver();
    BootOptions options = Options();
    options.answer = "";
    Json report = Start(options);
    ASSERT_TRUE(report.contains("messageBox")) << report.dump(2);
    EXPECT_EQ(report["messageBox"]["title"], "提示");
    // rfind with position 0 matches only at the very start, making this a prefix test; the actual
    // hash that follows is left open.
    EXPECT_EQ(report["messageBox"]["content"].get<std::string>().rfind(
                  "获取服务器版本失败：文件hash校验不通过，期望值:00000000，实际值:", 0),
              0u)
        << report["messageBox"];
    EXPECT_EQ(report["messageBox"]["ok"], "重试");
    EXPECT_EQ(report["messageBox"]["no"], "退出");
    // The rejected file must not reach the folder that bundles load from, and neither may the new
    // manifest.
    EXPECT_FALSE(fs::exists(m_dir + "/data/Bundles/" + kChanged[1]));
    EXPECT_FALSE(fs::exists(m_dir + "/data/Bundles/versions.bundle"));
}

// `name` becomes the test's suffix, so it must be unique and made of letters and digits. PrintTo
// makes gtest show it in place of the raw bytes of the struct.
struct KillCase {
    const char* name;
    const char* killAt;
    bool updated;  // what the next start without the check loads
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
};

class ContentUpdateKillTest : public ContentUpdateTest,
                              public ::testing::WithParamInterface<KillCase> {};

TEST_P(ContentUpdateKillTest, AKilledStartLeavesWholeContentAndTheNextStartFinishes) {
    const KillCase& c = GetParam();
    ServeWithDevserver();
    ASSERT_TRUE(StartKilled(c.killAt)) << "the start did not reach " << c.killAt;
    // The check stays off here so that the result shows what the killed start left behind; with it
    // on, the update could repair the content first.
    ExpectWholeContent(Start(Options(false)), c.updated);
    // With the check on again, the update ends complete whichever way it was left.
    ExpectWholeContent(Start(Options()), true);
}

// The journal is the turning point. A kill before it leaves the shipped content in use; from it
// on, even a start without the check has to end with both bundles in the download folder,
// including when only one had been moved.
INSTANTIATE_TEST_SUITE_P(
    Points, ContentUpdateKillTest,
    ::testing::Values(KillCase{"DuringTheDownload", "download", false},
                      KillCase{"WhileStaging", "staged folderbundle_prefab", false},
                      KillCase{"OnceStaged", "journal", true},
                      KillCase{"HalfMovedIntoPlace", "moved folderbundle_prefab", true},
                      KillCase{"BeforeTheManifestMoved", "moved folderbundle_ui_mainwindow", true}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Pellimorne::E2e
