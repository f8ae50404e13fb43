#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Draw.h"

namespace Engine {

class Font;

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// What a text looks like, which is also what its cached picture is keyed by. The colour's alpha
// is not part of it: it is applied when the picture is drawn, so fades do not rebuild it.
struct TextRequest {
    std::string text;                  // UTF-8, with rich-text tags when richText
    std::shared_ptr<const Font> font;  // null: the system's CJK font
    int size = 14;                     // pixels
    bool bold = false;
    Color color = Color::Black();
    int wrapWidth = 0;                  // pixels; 0: lines break only at '\n'
    TextAlign align = TextAlign::Left;  // of the lines against each other
    float lineSpacing = 1;
    bool richText = true;
};

// A text drawn once into a texture. Its lines are aligned within its width.
struct TextImage {
    Draw::Picture picture;  // premultiplied; no image for an empty text
    int width = 0, height = 0;
    int lines = 0;
    uint64_t serial = 0;  // tells pictures apart: a new one for every build
};

// Builds text pictures with SDL2_ttf and keeps them while they are used: asking again for an
// unchanged text returns the same picture without building anything. Pictures unused for a while
// are dropped at the end of a frame.
class TextRenderer {
public:
    // Null when the display is closed or there is no font (logged once).
    static const TextImage* Get(const TextRequest& request);
    // The size the text takes, in pixels (0 x 0 when it cannot be laid out).
    static Vector2 Measure(const TextRequest& request);

    static void EndFrame();
    // The pictures the last frame drawn showed stay as if this frame had shown them again (it
    // did not ask for them: nothing changed).
    static void KeepDrawn();
    // Pictures dropped so far: a list of drawn texts made before the count changed may point
    // at one of them.
    static uint64_t Drops();
    static void Clear();
    static uint64_t BuildCount();
    static size_t CacheSize();
    // What the kept pictures hold.
    static size_t PictureBytes();

    static constexpr int64_t kIdleFrames = 120;
    // Bytes of pictures kept that the last frame drawn did not show.
    static constexpr size_t kUnusedBudget = size_t{1} << 20;
};

}  // namespace Engine
