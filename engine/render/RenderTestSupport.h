#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"

namespace Engine::RenderTest {

// 0xRRGGBBAA of a screen pixel (origin bottom left) of the last drawn frame.
inline uint32_t ScreenPixel(int x, int y) {
    Texture2D t(1, 1);
    if (!ScreenCapture::ReadPixels(t, x, y, 1, 1)) return 0;
    const uint8_t* p = t.Pixels().data();
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// True when two colours differ by at most `tolerance` in every channel.
inline bool Near(uint32_t a, uint32_t b, int tolerance = 8) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

// A small off-screen screen, cleared to black, with the renderer at hand.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        Screen::SetResolution(Width(), Height());
        ASSERT_TRUE(RenderSystem::Start(true));
        r = Display::Frame();
        Clear();
    }
    void TearDown() override { RenderSystem::Stop(); }
    virtual int Width() const { return 64; }
    virtual int Height() const { return 48; }
    void Clear(uint8_t red = 0, uint8_t green = 0, uint8_t blue = 0) {
        r->ClearArea();
        r->SetClip(nullptr);
        r->Clear(Color(red / 255.0f, green / 255.0f, blue / 255.0f));
    }
    Draw::Target* r = nullptr;
};

}  // namespace Engine::RenderTest
