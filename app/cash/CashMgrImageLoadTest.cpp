// The picture download of list cells and avatars: a picture lands as a whole-texture sprite with
// its pivot at the lower left; anything that is not a small picture leaves the image as it was;
// a late answer for a load that was replaced never overwrites the newer picture.
#include "app/cash/CashMgrImageLoad.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/net/WebRequest.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Image.h"

namespace Pellimorne::AppComponent {
namespace {

std::string Png(int w, int h) {
    Engine::Texture2D t(w, h);
    for (size_t i = 0; i < t.Pixels().size(); ++i) t.Pixels()[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> png = Engine::ScreenCapture::EncodeToPNG(t);
    return std::string(png.begin(), png.end());
}

// Pictures and bad answers on a loopback port; "/held.png" answers only once released.
class PictureServer {
public:
    PictureServer() {
        m_http.Get("/small.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Png(64, 48), "image/png");
        });
        m_http.Get("/held.png", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_released; });
            res.set_content(Png(32, 32), "image/png");
        });
        m_http.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>not a picture</body></html>", "image/png");
        });
        m_http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            std::string body = Png(8, 8);
            body.resize(ImageLoad::kMaxBytes + 4096, '\0');
            res.set_content(body, "image/png");
        });
        m_http.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Png(ImageLoad::kMaxSide + 1, 4), "image/png");
        });
        // One request per connection: stopping never waits for an idle keep-alive.
        m_http.set_keep_alive_max_count(1);
        m_port = m_http.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
    }
    ~PictureServer() {
        Release();
        m_http.stop();
        m_thread.join();
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_http;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
};

class ImageLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = Engine::GameObject::Create("Icon");
        image = go->AddComponent<Engine::Image>();
        placeholder = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(5, 5),
                                             Engine::Rect{0, 0, 5, 5});
        image->SetSprite(placeholder);
    }
    void Start(const std::string& path, int* runs = nullptr) {
        host()->StartRoutine(ImageLoad::Load(
            server.Url(path),
            [runs] {
                if (runs) ++*runs;
            },
            image));
    }
    Engine::Behaviour* host() { return image; }
    // Frames until no transfer is left (at most ten seconds of waiting).
    void Settle() {
        for (int i = 0; i < 500 && Engine::WebRequest::ActiveCount() > 0; ++i) {
            Engine::WebRequest::WaitForActivity(20);
            Engine::Player::Step(0.02f);
        }
        Engine::Player::Step(0.02f);
    }
    int ShownWidth() const { return image->GetSprite()->texture->Width(); }

    PictureServer server;
    Engine::GameObject* go = nullptr;
    Engine::Image* image = nullptr;
    std::shared_ptr<Engine::Sprite> placeholder;
};

TEST_F(ImageLoadTest, APictureBecomesAWholeTextureSpritePivotedAtTheLowerLeft) {
    int runs = 0;
    Start("/small.png", &runs);
    Settle();
    const auto& sprite = image->GetSprite();
    ASSERT_EQ(sprite->texture->Width(), 64);
    EXPECT_EQ(sprite->texture->Height(), 48);
    EXPECT_EQ(sprite->rect, (Engine::Rect{0, 0, 64, 48}));
    EXPECT_EQ(sprite->pivot.x, 0);
    EXPECT_EQ(sprite->pivot.y, 0);
    EXPECT_EQ(runs, 1);
}

TEST_F(ImageLoadTest, WhatIsNoSmallPictureLeavesTheImageAsItWas) {
    const char* paths[] = {"/page", "/huge", "/wide.png", "/missing.png"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        int runs = 0;
        Start(path, &runs);
        Settle();
        EXPECT_EQ(ShownWidth(), 5);
        EXPECT_EQ(runs, 0);
    }
    // An address that is not a web address is never fetched.
    host()->StartRoutine(ImageLoad::Load("file:///etc/passwd", nullptr, image));
    Settle();
    EXPECT_EQ(ShownWidth(), 5);
}

TEST_F(ImageLoadTest, ALateAnswerOfAReplacedLoadNeverOverwritesTheNewerPicture) {
    Start("/held.png");   // the cell showed an earlier item; its icon is slow
    Start("/small.png");  // recycled for the next item
    for (int i = 0; i < 500 && ShownWidth() != 64; ++i) {
        Engine::WebRequest::WaitForActivity(20);
        Engine::Player::Step(0.02f);
    }
    ASSERT_EQ(ShownWidth(), 64);
    server.Release();
    Settle();
    EXPECT_EQ(ShownWidth(), 64) << "the earlier item's icon arrived last and was dropped";
}

TEST_F(ImageLoadTest, AnImageGoneBeforeItsPictureArrivesIsLeftAlone) {
    Engine::GameObject* other = Engine::GameObject::Create("Host");
    auto* keeper = other->AddComponent<Engine::Image>();
    keeper->StartRoutine(ImageLoad::Load(server.Url("/held.png"), nullptr, image));
    Engine::DestroyImmediate(go);
    go = nullptr;
    server.Release();
    Settle();
    EXPECT_EQ(keeper->GetSprite(), nullptr) << "the picture went nowhere else";
}

}  // namespace
}  // namespace Pellimorne::AppComponent
