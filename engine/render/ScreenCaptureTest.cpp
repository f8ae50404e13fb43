/*
 * Draws plain colours into a small off-screen frame and reads them back as texture pixels, as PNG
 * bytes decoded by SDL_image and as a file on disk. The fixture tests work on a screen 64 pixels
 * wide and 48 high; the last two tests do without it, one with no display open and one that starts
 * and resets the render system itself. Expected colours are written as 0xRRGGBBAA. Screen
 * positions count rows from the bottom while stored texture rows run from the top, so most checks
 * turn on which way up a row is.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/EngineContext.h"
#include "engine/Player.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"

namespace Engine {
namespace {

using RenderTest::ScreenPixel;

class ScreenCaptureTest : public RenderTest::OffscreenTest {
protected:
    // The lower half red, the upper half blue (the renderer counts rows from the top).
    void DrawHalves() {
        Draw::FillQuad(*r, Draw::Quad::FromRect(0, 0, 64, 24), Color(0, 0, 1));
        Draw::FillQuad(*r, Draw::Quad::FromRect(0, 24, 64, 24), Color(1, 0, 0));
    }
};

TEST_F(ScreenCaptureTest, ReadPixelsCountsRowsFromTheBottom) {
    DrawHalves();
    EXPECT_EQ(ScreenPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(ScreenPixel(63, 47), 0x0000FFFFu);
    Texture2D t(4, 4);
    // The region covers rows 22 to 25 from the bottom and the colours meet at row 24, so two rows
    // are red and two are blue. A read that was upside down or off by more than a row would change
    // a corner checked below.
    ASSERT_TRUE(ScreenCapture::ReadPixels(t, 30, 22, 4, 4));
    // Texture rows are stored top first: its top rows came from the blue half.
    const auto& px = t.Pixels();
    EXPECT_EQ(px[2], 255);                // top-left pixel: blue
    EXPECT_EQ(px[(3 * 4) * 4 + 0], 255);  // bottom-left pixel: red
}

TEST_F(ScreenCaptureTest, ARegionBeyondTheScreenReadsOnlyWhatIsOnIt) {
    DrawHalves();
    Texture2D t(20, 20);
    // Only the green byte is set, so an untouched pixel reads 0x00FF0000 with alpha 0, while a
    // copied one has alpha 255.
    for (size_t i = 0; i < t.Pixels().size(); i += 4) t.Pixels()[i + 1] = 255;  // green
    const uint64_t before = t.Version();
    // Clipping moves the destination along with the region: screen (0, 0) lands on texture (10,
    // 10), and only the upper right quarter of the texture is written.
    ASSERT_TRUE(ScreenCapture::ReadPixels(t, -10, -10, 20, 20));
    EXPECT_GT(t.Version(), before);
    auto at = [&](int x, int yFromBottom) {
        // Row 0 of the storage is the top one, so row 15 from the bottom is stored row 19 - 15 =
        // 4.
        const uint8_t* p = &t.Pixels()[((19 - yFromBottom) * 20 + x) * 4];
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    EXPECT_EQ(at(15, 15), 0xFF0000FFu);  // screen (5, 5)
    EXPECT_EQ(at(5, 15), 0x00FF0000u);   // left of the screen: untouched
    EXPECT_EQ(at(15, 5), 0x00FF0000u);   // below the screen: untouched
}

TEST_F(ScreenCaptureTest, PngBytesDecodeToTheSamePixels) {
    DrawHalves();
    const Texture2D screen = ScreenCapture::ReadScreen();
    ASSERT_EQ(screen.Width(), 64);
    // Both PNG colour layouts are tried, four channels and three, since the encoder packs and
    // filters their rows differently.
    for (bool alpha : {true, false}) {
        const std::vector<uint8_t> png = ScreenCapture::EncodeToPNG(screen, alpha);
        ASSERT_GT(png.size(), 8u);
        // The final 1 lets SDL_image close the stream, also when decoding fails. The bytes stay
        // owned by the vector, which has to outlive the call.
        SDL_Surface* s =
            IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
        ASSERT_NE(s, nullptr);
        // RGBA32 means the bytes R, G, B, A in memory order on any machine, so the indices below
        // hold for both variants.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_EQ(rgba->w, 64);
        EXPECT_EQ(rgba->h, 48);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels);
        EXPECT_EQ(p[2], 255);  // top row blue
        // Rows are stepped by pitch, as a surface may pad them beyond width * 4.
        const auto* last = p + 47 * rgba->pitch;
        EXPECT_EQ(last[0], 255);  // bottom row red
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
    EXPECT_TRUE(ScreenCapture::EncodeToPNG(Texture2D()).empty());
}

// A picture that does not pack (noise) is written in several compressed parts; every pixel
// comes back.
TEST_F(ScreenCaptureTest, LargePicturesSurviveTheRoundTrip) {
    Texture2D noise(300, 200);
    uint32_t seed = 12345;
    for (uint8_t& b : noise.Pixels()) {
        // Unsigned overflow wraps, so the sequence is the same on every run. The top byte is used
        // because the low bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    const std::vector<uint8_t> png = ScreenCapture::EncodeToPNG(noise, true);
    // The raw picture is 300 * 200 * 4 = 240000 bytes and the encoder's buffer holds 65536, so a
    // result above 200000 bytes needs at least four IDAT chunks.
    ASSERT_GT(png.size(), 200000u);
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(rgba->w, 300);
    // Counts rows, not pixels; alpha is noise too and is compared with the rest.
    size_t differing = 0;
    for (int y = 0; y < 200; ++y)
        differing += std::memcmp(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                                 noise.Pixels().data() + y * 300 * 4, 300 * 4) != 0;
    EXPECT_EQ(differing, 0u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, ScreenshotWritesAPngFileOrSaysWhyNot) {
    DrawHalves();
    // The process id keeps test runs side by side out of each other's folder. The folder is not
    // created here, so the capture has to make it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("shot-" + std::to_string(::getpid()));
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 64);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
    // No folder can be made under /proc, so the write fails and the call must report it.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/proc/no/such/dir/shot.png"));
}

TEST_F(ScreenCaptureTest, OffScreenFramesAreDrawnOnlyWhenTheirPixelsAreRead) {
    RenderSystem::SetSceneDraw([](Draw::Target& target) {
        Draw::FillQuad(target, Draw::Quad::FromRect(0, 0, 64, 48), Color(0, 1, 0));
    });
    // Compared as a difference, so frames drawn earlier do not matter.
    const long before = RenderSystem::FramesDrawn();
    for (int i = 0; i < 5; ++i) Player::Step(1.0f / 30);
    EXPECT_EQ(RenderSystem::FramesDrawn(), before);  // nobody looked
    EXPECT_EQ(ScreenPixel(10, 10), 0x00FF00FFu);     // reading draws the current frame
    EXPECT_EQ(RenderSystem::FramesDrawn(), before + 1);
    EXPECT_EQ(ScreenPixel(20, 20), 0x00FF00FFu);
    EXPECT_EQ(RenderSystem::FramesDrawn(), before + 1);  // once per frame
    RenderSystem::SetDrawEveryFrame(true);
    Player::Step(1.0f / 30);
    EXPECT_EQ(RenderSystem::FramesDrawn(), before + 2);
    // Puts both settings back, so that neither the green fill nor the eager drawing carries on
    // past this test.
    RenderSystem::SetSceneDraw(nullptr);
    RenderSystem::SetDrawEveryFrame(false);
}

TEST(ScreenCaptureClosed, NothingToReadBeforeTheDisplayOpens) {
    // The failed reads below log errors on purpose; this keeps them off the console.
    Debug::SetConsoleOutput(false);
    Texture2D t(2, 2);
    EXPECT_FALSE(ScreenCapture::ReadPixels(t, 0, 0, 2, 2));
    EXPECT_EQ(ScreenCapture::ReadScreen().Width(), 0);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// The render layer lives in the engine context: a reset lets go of the display, the pictures and
// the fonts, and a new start draws again from nothing.
TEST(RenderContext, AResetClosesTheDisplayAndANewStartDrawsAgain) {
    Debug::SetConsoleOutput(false);
    Screen::SetResolution(32, 32);
    ASSERT_TRUE(RenderSystem::Start(true));
    // Makes the step below draw by itself, without waiting for a pixel to be read.
    RenderSystem::SetDrawEveryFrame(true);
    RenderSystem::SetSceneDraw([](Draw::Target& t) {
        Draw::FillQuad(t, Draw::Quad::FromRect(0, 0, 32, 32), Color(1, 0, 0));
    });
    Player::Step(1.0f / 30);
    EXPECT_EQ(RenderTest::ScreenPixel(5, 5), 0xFF0000FFu);
    ResetContext();
    EXPECT_FALSE(RenderSystem::IsRunning());
    EXPECT_FALSE(Display::IsOpen());
    EXPECT_EQ(RenderSystem::FramesDrawn(), 0);
    Screen::SetResolution(32, 32);
    ASSERT_TRUE(RenderSystem::Start(true));
    EXPECT_EQ(RenderTest::ScreenPixel(5, 5), 0x000000FFu);  // a fresh frame, the old draw gone
    Player::Step(1.0f / 30);
    // A step does not bring the red back either: the scene draw was set before the reset and is
    // not set again.
    EXPECT_EQ(RenderTest::ScreenPixel(5, 5), 0x000000FFu);
    RenderSystem::Stop();
}

}  // namespace
}  // namespace Engine
