/*
 * Tests requests against a one-reply server on the loopback interface and against files in
 * temporary folders, so no outside network is needed. Tests build a request, call Send and let
 * RunUntilDone step frames until it completes, then check result, text and error. The file tests
 * point the application's data directory at a folder of their own, which decides what may be read.
 * The browser test puts a script named xdg-open first on PATH.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/net/WebRequest.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A one-shot HTTP responder on an ephemeral loopback port.
class OneShotServer {
public:
    explicit OneShotServer(std::string response) : m_response(std::move(response)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        addr.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_fd, 1);
        // Started after listen, so a client may connect at once: the connection waits in the queue
        // until accept takes it.
        m_thread = std::thread([this] {
            int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            std::string req;
            // A request may arrive in several pieces, so reading goes on until the blank line that
            // ends its headers, or until the client closes. A body is not waited for.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            m_request = req;
            ::write(c, m_response.data(), m_response.size());
            ::close(c);
        });
    }
    // If no client came, the thread is still blocked in accept. The shutdown wakes it with an
    // error so that the join can end.
    ~OneShotServer() {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable()) m_thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Joining first means the thread has finished writing m_request, so no lock is needed. It
    // blocks until a client has been served, so call it after the transfer.
    std::string Request() {
        if (m_thread.joinable()) m_thread.join();
        return m_request;
    }

private:
    int m_fd;
    int m_port = 0;
    std::string m_response, m_request;
    std::thread m_thread;
};

// WaitForActivity sleeps until a socket is ready, and Player::Step runs the hook that calls
// PollAll. 500 rounds of at most 20 ms bound the waiting to about ten seconds; running out is no
// failure by itself, so the tests check the result.
void RunUntilDone(const std::shared_ptr<WebRequest>& r) {
    for (int i = 0; i < 500 && !r->IsDone(); ++i) {
        WebRequest::WaitForActivity(20);
        Player::Step(0.02f);
    }
}

// Follows one request through both directions: the reply's status, header and body reach the
// request, and the server saw the path with its query and the added header.
TEST(WebRequestTest, GetDeliversBodyStatusAndHeadersOnTheMainThread) {
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Test: yes\r\n\r\nhello");
    auto r = WebRequest::Get(server.Url("/lumafox/api/x?a=1"));
    r->SetRequestHeader("Range", "bytes=0-");
    bool completed = false;
    r->OnCompleted([&](AsyncOperation&) { completed = true; });
    r->Send();
    EXPECT_FALSE(completed);  // never inside Send
    RunUntilDone(r);
    ASSERT_TRUE(r->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(r->GetResult(), WebRequest::Result::Success);
    EXPECT_EQ(r->ResponseCode(), 200);
    EXPECT_EQ(r->Text(), "hello");
    // Sent as "X-Test" and asked for in lower case, which shows that the lookup ignores case.
    EXPECT_EQ(r->GetResponseHeader("x-test"), "yes");
    std::string req = server.Request();
    EXPECT_NE(req.find("GET /lumafox/api/x?a=1 HTTP/1.1"), std::string::npos);
    EXPECT_NE(req.find("Range: bytes=0-"), std::string::npos);
}

// Three ways to fail: a status of 400 or more, a refused connection and an unsupported scheme.
TEST(WebRequestTest, ErrorsAreTold) {
    Debug::SetConsoleOutput(false);
    {
        OneShotServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        auto r = WebRequest::Get(server.Url("/missing"))->Send();
        RunUntilDone(r);
        EXPECT_EQ(r->GetResult(), WebRequest::Result::ProtocolError);
        EXPECT_EQ(r->ResponseCode(), 404);
    }
    {
        int port;
        {
            // Destroyed at the end of the block, which leaves a port number nobody listens on, so
            // the connection below is refused.
            OneShotServer gone("");
            port = std::stoi(gone.Url("").substr(std::string("http://127.0.0.1:").size()));
        }
        auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/")->Send();
        RunUntilDone(r);
        EXPECT_EQ(r->GetResult(), WebRequest::Result::ConnectionError);
        EXPECT_FALSE(r->Error().empty());
    }
    // No frame is stepped here: Send refuses the scheme itself and completes the request before it
    // returns.
    auto bad = WebRequest::Get("ftp://example.invalid/x")->Send();
    EXPECT_TRUE(bad->IsDone());
    EXPECT_EQ(bad->GetResult(), WebRequest::Result::ConnectionError);
}

// The value would add a line "Injected: 1" to the request as a header of its own. The header is
// dropped whole, so the map stays empty; nothing is sent.
TEST(WebRequestTest, HeaderWithLineBreakIsRefused) {
    Debug::SetConsoleOutput(false);
    auto r = WebRequest::Get("http://127.0.0.1:1/");
    r->SetRequestHeader("X-Evil", "a\r\nInjected: 1");
    EXPECT_TRUE(r->RequestHeaders().empty());
}

TEST(WebRequestTest, FileAddressDownloadsToAFile) {
    fs::path dir = fs::temp_directory_path() / ("web-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Makes the temporary folder one of the game's own, without which the file address would be
    // refused.
    Application::SetDataDirectory(dir.string());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // request reads them.
    std::ofstream(dir / "src.bin", std::ios::binary) << "bundle-bytes";
    auto r = WebRequest::Get("file://" + (dir / "src.bin").string());
    // The folder "out" does not exist yet; Send creates it.
    r->DownloadToFile((dir / "out/dst.bin").string());
    r->Send();
    RunUntilDone(r);
    EXPECT_EQ(r->GetResult(), WebRequest::Result::Success);
    std::ifstream in(dir / "out/dst.bin", std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "bundle-bytes");
    fs::remove_all(dir);
}

// File addresses read only the game's own folders: here the data folder is a fresh temporary one
// with a file, and a link in it that points out of it.
class LocalFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        m_root = fs::temp_directory_path() / ("web-file-test-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, since create_symlink
        // fails on an existing name.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data/Bundles");
        fs::create_directories(m_root / "outside");
        // The space in the name means its address needs an escape, so the allowed cases cover
        // decoding and encoding again.
        std::ofstream(m_root / "data/Bundles/a b.bin", std::ios::binary) << "inside";
        std::ofstream(m_root / "outside/secret.txt", std::ios::binary) << "secret";
        fs::create_symlink(m_root / "outside/secret.txt", m_root / "data/link.txt");
        Application::SetDataDirectory((m_root / "data").string());
    }
    void TearDown() override {
        Application::SetDataDirectory("");
        fs::remove_all(m_root);
    }
    // The tail is not escaped here, so each case writes its own escapes, broken ones included.
    std::string Url(const std::string& tail) const { return "file://" + m_root.string() + tail; }

    fs::path m_root;
};

// Each address goes through a whole Send, so the check and curl's reading are tested together. In
// "/data/%2e%2e/outside/secret.txt" the escapes decode to "..", and the resolved path lies in
// "outside", not under "data". The last case ends in "%2", an escape with one digit missing.
TEST_F(LocalFileTest, OnlyFilesInsideTheGameFoldersAreRead) {
    struct Case {
        std::string url;
        bool allowed;
    } cases[] = {
        {Url("/data/Bundles/a%20b.bin"), true},
        {"file://localhost" + m_root.string() + "/data/Bundles/a%20b.bin", true},
        {Url("/outside/secret.txt"), false},
        {Url("/data/../outside/secret.txt"), false},
        {Url("/data/%2e%2e/outside/secret.txt"), false},
        {Url("/data/link.txt"), false},  // a link in the folder to a file outside it
        {"file:///etc/passwd", false},
        {"file://example.com" + m_root.string() + "/data/Bundles/a%20b.bin", false},
        {Url("/data/Bundles/a%20b.bin?x=1"), false},
        {Url("/data/Bundles/a%00b.bin"), false},
        {Url("/data/Bundles/a%2"), false},
    };
    for (const Case& c : cases) {
        auto r = WebRequest::Get(c.url)->Send();
        RunUntilDone(r);
        if (c.allowed) {
            EXPECT_EQ(r->GetResult(), WebRequest::Result::Success) << c.url << ": " << r->Error();
            EXPECT_EQ(r->Text(), "inside") << c.url;
        } else {
            EXPECT_EQ(r->GetResult(), WebRequest::Result::ConnectionError) << c.url;
            EXPECT_TRUE(r->Text().empty()) << c.url;
            // The word comes from LocalFileAddress, so it tells a refusal from a curl error, which
            // would also be a ConnectionError.
            EXPECT_NE(r->Error().find("refused"), std::string::npos) << c.url << ": " << r->Error();
        }
    }
}

// The same address is allowed in the test above, so the mark alone causes the refusal. It is set
// before Send, which reads it.
TEST_F(LocalFileTest, AnAddressFromAServerNeverNamesAFile) {
    auto r = WebRequest::Get(Url("/data/Bundles/a%20b.bin"));
    r->SetFromServer(true);
    r->Send();
    RunUntilDone(r);
    EXPECT_EQ(r->GetResult(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(r->Text().empty());
}

TEST_F(LocalFileTest, OpenedBrowsersAreReaped) {
    // A stand-in opener that notes its process id and ends at once.
    const fs::path bin = m_root / "bin";
    fs::create_directories(bin);
    const fs::path note = m_root / "opener.pid";
    {
        std::ofstream script(bin / "xdg-open");
        // $$ is the shell's own process id, the one OpenURL started. The note is written under
        // another name and then moved, so once it exists it is complete.
        script << "#!/bin/sh\necho $$ > '" << note.string() << ".part'\nmv '" << note.string()
               << ".part' '" << note.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned. PATH is put
    // back right after OpenURL, which has looked up the opener by then.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    ASSERT_TRUE(OpenURL("https://example.com/page"));
    ::setenv("PATH", oldPath.c_str(), 1);

    // Waits on a real process (not on game time): bounded, ten seconds at most.
    auto waitFor = [](auto done) {
        for (int i = 0; i < 1000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Asks once more after the loop, so a condition that came true during the last sleep still
        // counts.
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return fs::exists(note); })) << "the opener never ran";
    std::ifstream in(note);
    int pid = 0;
    in >> pid;
    // Guards the check below: there is no /proc/0, so an id that was not read would look like a
    // reaped process.
    ASSERT_GT(pid, 0);
    // An ended child that nobody waits for keeps its /proc entry (a zombie) until it is reaped.
    EXPECT_TRUE(waitFor([&] { return !fs::exists("/proc/" + std::to_string(pid)); }))
        << "the opener was left as a zombie";
}

// The fourth address has a valid start but a line break further on, which shows that the whole
// text is checked. OpenURL returns before starting a process, so no browser opens.
TEST(WebRequestTest, OnlyWebAddressesAreOpened) {
    Debug::SetConsoleOutput(false);
    EXPECT_TRUE(IsWebAddress("https://example.com/blkr/index.html?a=1"));
    EXPECT_FALSE(IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(IsWebAddress("javascript:alert(1)"));
    EXPECT_FALSE(IsWebAddress("https://a.example/\nx"));
    EXPECT_FALSE(OpenURL("file:///etc/passwd"));
}

}  // namespace
