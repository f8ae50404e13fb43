#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Pellimorne::App {

enum class ScreenshotType : int32_t { LeftDown = 0, Center = 1 };

// Captures regions of the screen once the current frame has been drawn. There is no share sheet
// on this platform: a shared capture ends as "sharePartImg.png" in the temporary cache folder.
class ShareNativeMgr : public Engine::Behaviour {
    PELLI_COMPONENT(ShareNativeMgr, "Pellimorne.App.ShareNativeMgr")
public:
    using ScreenDone = std::function<void()>;
    using SaveDone = std::function<void(bool)>;

    static constexpr const char* kShareFileName = "sharePartImg.png";

    // The one manager, made on first use on an object of its own that survives scene loads.
    static ShareNativeMgr* Instance();

    // Capture the region, run screenDone, write the PNG, then run saveDone with whether the file
    // was written.
    void ShareCurrentScreenshot(ScreenshotType screenshotType, float rectX, float rectY,
                                int32_t width, int32_t height, ScreenDone screenDone,
                                SaveDone saveDone);
    // Capture the region and run screenDone; nothing is stored and saveDone is not called.
    void SaveCurrentScreenshot(ScreenshotType screenshotType, float rectX, float rectY,
                               int32_t width, int32_t height, ScreenDone screenDone,
                               SaveDone saveDone);
    // The whole screen, then screenDone; nothing is stored.
    void SaveCurrentScreenshot(ScreenDone screenDone);
    void PickImage(int32_t) {}
    void PickVideo() {}
    void PickImageOrVideo() {}

    // Where the region of a capture starts (screen pixels, origin at the bottom left): centred on
    // the point (each half the integer half of the size) or starting at it. False for another
    // type.
    static bool RegionStart(ScreenshotType type, float rectX, float rectY, int32_t width,
                            int32_t height, int32_t* x, int32_t* y);
    // The shared file's path.
    static std::string SharePath();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Capture(ScreenshotType type, float rectX, float rectY, int32_t width,
                            int32_t height, bool store, ScreenDone screenDone, SaveDone saveDone);

    static inline Engine::Ref<ShareNativeMgr> s_instance;
};

}  // namespace Pellimorne::App
