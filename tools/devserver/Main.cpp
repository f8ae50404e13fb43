// blokora-devserver: the loopback game API, remote configuration, content and web pages.
//   blokora-devserver [--port N] [--data-dir DIR] [--secrets FILE] [--content DIR]
// Prints the port it bound (one line) and serves until SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devserver/DevServer.h"

namespace {

// Exit status 2 means a wrong command line; 1 is used when the settings or the port fail.
int Usage() {
    std::fprintf(stderr,
                 "usage: blokora-devserver [--port N] [--data-dir DIR] [--secrets FILE] "
                 "[--content DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string secrets = BLOKORA_CONTENT_DIR "/Assets/Resources/Config/ClientSecrets.asset";
    Blokora::DevServer::Options options;
    options.dataDir = "devserver-data";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so a last argument without one ends in the usage text,
        // whatever its name.
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long p = std::strtol(value.c_str(), &end, 10);
            // Text left after the digits, as in "80x", is refused. A number too large for long is
            // clamped by strtol and then fails the range test.
            if (*end != '\0' || p < 0 || p > 65535) return Usage();
            port = static_cast<int>(p);
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--secrets") {
            secrets = value;
        } else if (arg == "--content") {
            options.contentDir = value;
        } else {
            return Usage();
        }
    }
    std::ifstream in(secrets);
    // With exceptions off, a missing file or broken JSON gives a discarded value, which is not an
    // object and so falls under the test below.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains("appKey") || !settings["appKey"].is_string() ||
        !settings.contains("appSecret") || !settings["appSecret"].is_string()) {
        std::fprintf(stderr, "blokora-devserver: %s lacks appKey or appSecret\n", secrets.c_str());
        return 1;
    }
    options.appKey = settings["appKey"];
    options.appSecret = settings["appSecret"];
    options.corvelSignText = settings.value("corvelSignText", "");
    // May be absent. An empty key makes DecipherIdNumber return its input and PlayEnd skip the
    // touch proofs.
    options.postBodyKey = settings.value("postBodyKey", "");
    const std::pair<const char*, const char*> offsets[] = {
        {"a_level_reward", "proofOffsetLevel"},
        {"a_lucky_red_packet", "proofOffsetLuck"},
        {"a_bubble_red_packet", "proofOffsetBubble"},
    };
    // Stored under the task key, where CheckTouchProof looks it up. A kind whose field is absent
    // gets no entry, and its proofs are then checked for form only.
    for (const auto& [taskKey, field] : offsets) {
        auto it = settings.find(field);
        if (it != settings.end() && it->is_string()) options.proofOffsets[taskKey] = *it;
    }

    // The signals wait for the main thread; the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit the mask of the thread that creates them, so this must come before the
    // server starts. A signal that arrives in between stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Blokora::DevServer::Server server(options);
    int bound = server.Start(port);
    if (bound < 0) {
        std::fprintf(stderr, "blokora-devserver: cannot bind 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%d\n", bound);
    // Output to a pipe is buffered in full, so without the flush a parent process would not see
    // the port while this one sleeps in sigwait.
    std::fflush(stdout);
    int signal = 0;
    // Blocks here until one of the two signals comes; then the server is stopped and the exit
    // status is 0.
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
