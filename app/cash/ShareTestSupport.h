#pragma once

// The shipped game against the devserver on loopback, drawn by the off-screen renderer at the
// phone's size, logged in and at play with the main window open: the share poster and the
// more-games list as a player meets them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/net/HTTPNetMgr.h"
#include "app/net/NetData.h"
#include "app/shell/ShellTestSupport.h"
#include "engine/Player.h"
#include "engine/net/WebRequest.h"
#include "engine/render/RenderSystem.h"
#include "framework/data/ClientSecrets.h"
#include "framework/ui/UIManager.h"
#include "tools/devserver/DevServer.h"

namespace Pellimorne::App::Testing {

class ShareGameTest : public GameTest {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        ASSERT_TRUE(Engine::RenderSystem::Start(true));
        GameTest::SetUp();
        serverDir = std::filesystem::temp_directory_path() /
                    ("share-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(serverDir);
        auto secret = [](const char* field) { return *Framework::ClientSecrets::Get(field); };
        Blokora::DevServer::Options options{serverDir.string(), secret("appKey"),
                                            secret("appSecret"), "", ""};
        options.postBodyKey = secret("postBodyKey");
        server = std::make_unique<Blokora::DevServer::Server>(options);
        const int port = server->Start(0);
        ASSERT_GT(port, 0);
        AppComponent::HTTPNetMgr::Instance()->SetBaseUrl(
            "http://127.0.0.1:" + std::to_string(port) + "/lumafox");
        BootToPlay();
        ASSERT_TRUE(Until([] { return NetData::Instance()->IsLogin(); }));
        ASSERT_TRUE(Until([] { return Framework::UI::UIManager::GetUI("MainWindow") != nullptr; }));
        // The follow-ups of the login settle first, so tests count only their own requests.
        Until([] { return Engine::WebRequest::ActiveCount() == 0; });
        Play(2);
        Until([] { return Engine::WebRequest::ActiveCount() == 0; });
    }
    void TearDown() override {
        if (server) server->Stop();
        Engine::RenderSystem::Stop();
        std::filesystem::remove_all(serverDir);
        GameTest::TearDown();
    }
    // Frames of 1/30 s, waiting for the loopback in between.
    static bool Until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::WebRequest::WaitForActivity(20);
            Engine::Player::Step(1.0f / 30);
        }
        return done();
    }

    std::filesystem::path serverDir;
    std::unique_ptr<Blokora::DevServer::Server> server;
    const std::string kShots = BLOKORA_BINARY_DIR "/screenshots/";
};

}  // namespace Pellimorne::App::Testing
