/*
 * Captures a region of the screen and, for sharing, writes it as a PNG to the temporary cache. The
 * component creates itself on first use, and the share and save calls each start the Capture
 * routine on it. That routine waits for the end of the frame, reads the pixels and calls
 * screenDone; when it stores, it then writes the file and calls saveDone. Results come only
 * through these callbacks, not as return values.
 */
#include "app/cash/ShareNativeMgr.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/render/ScreenCapture.h"

namespace Pellimorne::App {

namespace {
// Far above any phone screen; a bad size never asks for gigabytes.
constexpr int32_t kMaxSide = 8192;
}  // namespace

ShareNativeMgr* ShareNativeMgr::Instance() {
    if (ShareNativeMgr* existing = s_instance.Get()) return existing;
    Engine::GameObject* go = Engine::GameObject::Create("ShareNativeMgr");
    // Keeps the object through scene changes, so that a capture under way is not lost with the
    // scene.
    Engine::DontDestroyOnLoad(go);
    return go->AddComponent<ShareNativeMgr>();
}

void ShareNativeMgr::Awake() {
    s_instance = this;
}

void ShareNativeMgr::OnDestroy() {
    // Awake lets the newest component take over, so an older one destroyed later must not clear
    // the pointer.
    if (s_instance.Get() == this) s_instance = nullptr;
}

// Center steps back half the size in whole pixels: the middle (540, 960) with 301 x 200 starts at
// 540 - 150 = 390 and 960 - 100 = 860. LeftDown takes the point as the corner. Fractions are cut
// toward zero, and an unknown type returns false with x and y untouched.
bool ShareNativeMgr::RegionStart(ScreenshotType type, float rectX, float rectY, int32_t width,
                                 int32_t height, int32_t* x, int32_t* y) {
    switch (type) {
        case ScreenshotType::Center:
            *x = static_cast<int32_t>(std::trunc(rectX - static_cast<float>(width / 2)));
            *y = static_cast<int32_t>(std::trunc(rectY - static_cast<float>(height / 2)));
            return true;
        case ScreenshotType::LeftDown:
            *x = static_cast<int32_t>(std::trunc(rectX));
            *y = static_cast<int32_t>(std::trunc(rectY));
            return true;
    }
    return false;
}

std::string ShareNativeMgr::SharePath() {
    return Engine::Files::Combine(Engine::Application::TemporaryCachePath(), kShareFileName);
}

void ShareNativeMgr::ShareCurrentScreenshot(ScreenshotType screenshotType, float rectX, float rectY,
                                            int32_t width, int32_t height, ScreenDone screenDone,
                                            SaveDone saveDone) {
    StartRoutine(Capture(screenshotType, rectX, rectY, width, height, true, std::move(screenDone),
                         std::move(saveDone)));
}

void ShareNativeMgr::SaveCurrentScreenshot(ScreenshotType screenshotType, float rectX, float rectY,
                                           int32_t width, int32_t height, ScreenDone screenDone,
                                           SaveDone) {
    // With store false the region is read and screenDone called, but no file is written and
    // saveDone is not called.
    StartRoutine(Capture(screenshotType, rectX, rectY, width, height, false, std::move(screenDone),
                         nullptr));
}

void ShareNativeMgr::SaveCurrentScreenshot(ScreenDone screenDone) {
    StartRoutine(Capture(ScreenshotType::LeftDown, 0, 0, Engine::Screen::Width(),
                         Engine::Screen::Height(), false, std::move(screenDone), nullptr));
}

Engine::Routine ShareNativeMgr::Capture(ScreenshotType type, float rectX, float rectY,
                                        int32_t width, int32_t height, bool store,
                                        ScreenDone screenDone, SaveDone saveDone) {
    // The pixels are read once the frame is drawn. The parameters are taken by value because they
    // must outlive this wait.
    co_await Engine::EndOfFrame();
    int32_t x = 0, y = 0;
    const bool known = RegionStart(type, rectX, rectY, width, height, &x, &y);
    if (!store) saveDone = nullptr;
    // Tested before the texture is made. Even at the limit, 8192 x 8192 at four bytes a pixel
    // takes 256 MiB.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Engine::Debug::LogError("screen capture: no region of " + std::to_string(width) + "x" +
                                std::to_string(height));
        if (saveDone) saveDone(false);
        co_return;
    }
    // RGB: the poster is opaque.
    auto texture = std::make_unique<Engine::Texture2D>(width, height);
    for (size_t i = 3; i < texture->Pixels().size(); i += 4) texture->Pixels()[i] = 255;
    // An unknown type is caught before the read, as x and y are still 0 then. On failure
    // screenDone is not called.
    if (!known || !Engine::ScreenCapture::ReadPixels(*texture, x, y, width, height)) {
        if (saveDone) saveDone(false);
        co_return;
    }
    // The pixels are in memory now, so the caller may change the screen again before the slower
    // encoding and writing.
    if (screenDone) screenDone();
    if (!store) co_return;
    const std::vector<uint8_t> png = Engine::ScreenCapture::EncodeToPNG(*texture, false);
    texture.reset();
    bool written = false;
    // An empty encoding skips the write: saveDone gets false and the file of an earlier share
    // stays.
    if (!png.empty()) {
        std::string error;
        written = Engine::Files::WriteAllAtomic(
            SharePath(), std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
            &error);
        if (!written) Engine::Debug::LogError("the share picture was not written: " + error);
    }
    if (saveDone) saveDone(written);
}

}  // namespace Pellimorne::App
