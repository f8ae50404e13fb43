// Downloading and checking 20 MB of bundles (20 files of 1 MB, three at a time, each checked by
// length and CRC-32 and put in place) from the devserver over loopback, beside curl fetching the
// same files from the same server three at a time into a folder (aim: within 1.5x of curl).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/net/WebRequest.h"
#include "framework/content/Assets.h"
#include "framework/content/Downloader.h"
#include "framework/content/Utility.h"
#include "tools/devserver/DevServer.h"

// Compares the framework's batch downloader with a curl process on the same files. Both benchmarks
// share one static Served, which writes the files, records their checksums and runs the server
// until the program exits. Each pass empties its target folder with the clock paused, so every
// file is fetched anew. The downloader is driven by hand in a polling loop, while curl is spawned
// and waited for.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 20;
constexpr size_t kFileBytes = 1 << 20;

struct Served {
    fs::path root;
    std::unique_ptr<Blokora::DevServer::Server> server;
    std::string base;  // ".../content/Linux/"
    std::vector<std::string> crcs;

    Served() {
        root = fs::temp_directory_path() / ("download-bench-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "server/Linux");
        // The fixed seed gives the same file contents in every run, so results can be compared
        // between runs.
        std::mt19937 random(11);
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kFileBytes, '\0');
            for (auto& c : bytes) c = static_cast<char>(random());
            Engine::Files::WriteAllAtomic((root / "server/Linux" / Name(i)).string(), bytes);
            // The checksum is taken from the bytes in memory, so the downloader checks against the
            // source and not against a copy it fetched.
            crcs.push_back(vaxo::Utility::GetCRC32Hash(bytes));
        }
        server = std::make_unique<Blokora::DevServer::Server>(Blokora::DevServer::Options{
            (root / "devserver").string(), "key", "secret", (root / "server").string(), ""});
        // Port 0 lets the system pick a free port; the number returned goes into the base address.
        const int port = server->Start(0);
        base = "http://127.0.0.1:" + std::to_string(port) + "/content/Linux/";
        Engine::Debug::SetConsoleOutput(false);
    }
    ~Served() {
        server->Stop();
        fs::remove_all(root);
    }
    static std::string Name(int i) { return "bundle_" + std::to_string(i); }
};

Served& S() {
    static Served served;
    return served;
}

void BM_DownloadAndVerify20MB(benchmark::State& state) {
    Served& s = S();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, files from the pass before would still be in place when the batch starts.
        fs::remove_all(s.root / "data");
        Engine::Application::SetDataDirectory((s.root / "data").string());
        vaxo::Assets::updatePath = (s.root / "data/Bundles/").string();
        Engine::Files::CreateDirectories(vaxo::Assets::updatePath);
        vaxo::Assets::verifyBy = vaxo::VerifyBy::CRC;
        vaxo::Downloader batch;
        for (int i = 0; i < kFiles; ++i)
            batch.AddDownload(s.base + Served::Name(i), vaxo::Assets::updatePath + Served::Name(i),
                              Served::Name(i), s.crcs[static_cast<size_t>(i)],
                              static_cast<int64_t>(kFileBytes));
        batch.commit = &vaxo::Assets::CommitUpdate;
        state.ResumeTiming();
        batch.Start();
        // What a frame does for the batch, without the pacing: poll the transfers, advance it.
        while (!batch.isDone) {
            // Waits for network activity with a limit of 5, so the loop neither spins nor sleeps
            // through a finished transfer; Update then acts on what PollAll received.
            Engine::WebRequest::WaitForActivity(5);
            Engine::WebRequest::PollAll();
            batch.Update();
        }
        if (batch.failed) state.SkipWithError(batch.lastError.c_str());
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileBytes));
}
// Real time is reported because much of the work happens in the server's threads and in waiting,
// which this thread's CPU time would leave out.
BENCHMARK(BM_DownloadAndVerify20MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_Curl20MB(benchmark::State& state) {
    Served& s = S();
    const fs::path out = s.root / "curl";
    std::vector<std::string> args = {
        "curl", "--silent", "--no-progress-meter", "--fail", "--parallel", "--parallel-max", "3"};
    for (int i = 0; i < kFiles; ++i) {
        args.push_back("-o");
        args.push_back((out / Served::Name(i)).string());
        args.push_back(s.base + Served::Name(i));
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away after this. The
    // null entry that follows marks the end of the list for posix_spawnp.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        pid_t pid = 0;
        // posix_spawnp returns an error number instead of setting errno, so anything but 0 means
        // there is no child to wait for. The measured time includes starting the process.
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("curl cannot be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_Curl20MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
