#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

// Reading back what was drawn. The screen keeps the last drawn frame until the next one is drawn,
// so a routine waiting for the end of the frame reads the frame just finished.
class ScreenCapture {
public:
    // Copies the screen region (pixels, origin at the bottom left of the screen) into the texture
    // with the region's lower-left corner at (destX, destY) of the texture (origin bottom left
    // too). Only what lies on the screen and inside the texture is copied; the rest of the
    // texture is left as it was. Bumps the texture's version. False when nothing is drawn yet.
    static bool ReadPixels(Texture2D& into, int x, int y, int width, int height, int destX = 0,
                           int destY = 0);
    // The whole screen as a new texture; empty (0 x 0) when nothing can be read.
    static Texture2D ReadScreen();
    // The whole screen written as a PNG file (atomically); false with a logged error on failure.
    static bool CaptureScreenshot(const std::string& path);

    // PNG bytes of the texture (RGBA, or RGB without its alpha); empty on failure.
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture, bool withAlpha = true);
};

}  // namespace Engine
