#include "engine/render/Draw.h"

#include "engine/Player.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {

using RenderTest::Near;
using RenderTest::ScreenPixel;

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF,
                   kBlack = 0x000000FF;

std::shared_ptr<Texture2D> Solid(int w, int h, const std::vector<uint32_t>& rgba) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int i = 0; i < w * h; ++i) {
        const uint32_t c = rgba[static_cast<size_t>(i) % rgba.size()];
        for (int k = 0; k < 4; ++k)
            t->Pixels()[i * 4 + k] = static_cast<uint8_t>(c >> (24 - 8 * k));
    }
    return t;
}

// A sprite of two texels side by side: red on the left, green on the right.
std::shared_ptr<Sprite> RedGreen() {
    return Sprite::Create(Solid(2, 1, {kRed, kGreen}), Rect{0, 0, 2, 1});
}

class DrawTest : public RenderTest::OffscreenTest {};

// Screen (x, y) with the origin bottom left; the quads below are in renderer pixels (top left).
TEST_F(DrawTest, SpritesCoverTheirQuadAndMirror) {
    Draw::SpriteQuad(*r, *RedGreen(), Draw::Quad::FromRect(0, 0, 40, 20), Color::White());
    EXPECT_EQ(ScreenPixel(5, 40), kRed);
    EXPECT_EQ(ScreenPixel(35, 40), kGreen);
    EXPECT_EQ(ScreenPixel(45, 40), kBlack);  // outside

    Draw::SpriteStyle flipped;
    flipped.flipX = true;
    Draw::SpriteQuad(*r, *RedGreen(), Draw::Quad::FromRect(0, 0, 40, 20), Color::White(), flipped);
    EXPECT_EQ(ScreenPixel(5, 40), kGreen);

    Draw::SpriteQuad(*r, *RedGreen(), Draw::Quad::FromRect(0, 0, 40, 20), Color(0, 0, 1));
    EXPECT_EQ(ScreenPixel(5, 40), kBlack);  // red tinted blue
    EXPECT_EQ(ScreenPixel(35, 40), kBlack);
}

TEST_F(DrawTest, TintAlphaBlendsOverWhatIsThere) {
    Clear(255, 255, 255);
    auto red = Sprite::Create(Solid(1, 1, {kRed}), Rect{0, 0, 1, 1});
    Draw::SpriteQuad(*r, *red, Draw::Quad::FromRect(0, 0, 10, 10), Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(Near(ScreenPixel(5, 43), 0xFF8080FF)) << std::hex << ScreenPixel(5, 43);
}

TEST_F(DrawTest, HorizontalAndVerticalFillsCutTheSprite) {
    auto white = Sprite::Create(Solid(4, 4, {kWhite}), Rect{0, 0, 4, 4});
    Draw::SpriteStyle fill;
    fill.filled = true;
    fill.fillAmount = 0.5f;
    Draw::SpriteQuad(*r, *white, Draw::Quad::FromRect(0, 0, 40, 40), Color::White(), fill);
    EXPECT_EQ(ScreenPixel(10, 30), kWhite);
    EXPECT_EQ(ScreenPixel(30, 30), kBlack);

    Clear();
    fill.fillMethod = Draw::FillMethod::Vertical;
    fill.fillOrigin = 1;  // from the top
    Draw::SpriteQuad(*r, *white, Draw::Quad::FromRect(0, 0, 40, 40), Color::White(), fill);
    EXPECT_EQ(ScreenPixel(20, 45), kWhite);  // near the quad's top
    EXPECT_EQ(ScreenPixel(20, 15), kBlack);
}

TEST_F(DrawTest, RadialFillSweepsFromItsOrigin) {
    auto white = Sprite::Create(Solid(4, 4, {kWhite}), Rect{0, 0, 4, 4});
    Draw::SpriteStyle fill;
    fill.filled = true;
    fill.fillMethod = Draw::FillMethod::Radial360;
    fill.fillOrigin = 0;  // bottom, clockwise: the first quarter is the lower left
    fill.fillAmount = 0.25f;
    // The quad spans screen x 0..40, y 8..48.
    Draw::SpriteQuad(*r, *white, Draw::Quad::FromRect(0, 0, 40, 40), Color::White(), fill);
    EXPECT_EQ(ScreenPixel(8, 14), kWhite);   // lower left
    EXPECT_EQ(ScreenPixel(32, 14), kBlack);  // lower right
    EXPECT_EQ(ScreenPixel(8, 42), kBlack);   // upper left
    Clear();
    fill.fillAmount = 0.75f;
    Draw::SpriteQuad(*r, *white, Draw::Quad::FromRect(0, 0, 40, 40), Color::White(), fill);
    EXPECT_EQ(ScreenPixel(8, 42), kWhite);
    EXPECT_EQ(ScreenPixel(32, 42), kWhite);
    EXPECT_EQ(ScreenPixel(32, 14), kBlack);
}

TEST_F(DrawTest, SlicedSpritesKeepTheirBorders) {
    // 3 x 3: a blue ring around a red centre, border 1 on each side.
    auto t = Solid(3, 3, {kBlue, kBlue, kBlue, kBlue, kRed, kBlue, kBlue, kBlue, kBlue});
    auto s = Sprite::Create(t, Rect{0, 0, 3, 3});
    s->border = {1, 1, 1, 1};
    Draw::SpriteStyle sliced;
    sliced.sliced = true;
    sliced.borderScale = 4;  // four screen pixels per sprite pixel
    Draw::SpriteQuad(*r, *s, Draw::Quad::FromRect(0, 0, 40, 40), Color::White(), sliced);
    EXPECT_EQ(ScreenPixel(1, 46), kBlue);   // corner
    EXPECT_EQ(ScreenPixel(20, 46), kBlue);  // top edge, 4 pixels thick
    EXPECT_EQ(ScreenPixel(20, 42), kRed);   // just inside it
    EXPECT_EQ(ScreenPixel(20, 28), kRed);   // centre
}

TEST_F(DrawTest, RotatedQuadsDrawAsTriangles) {
    auto white = Sprite::Create(Solid(1, 1, {kWhite}), Rect{0, 0, 1, 1});
    // A diamond around (32, 24) reaching 16 pixels out.
    const Draw::Quad diamond{{32, 40}, {16, 24}, {32, 8}, {48, 24}};
    Draw::SpriteQuad(*r, *white, diamond, Color::White());
    EXPECT_EQ(ScreenPixel(32, 24), kWhite);
    EXPECT_EQ(ScreenPixel(18, 10), kBlack);  // the bounding box's corner stays clear
    Draw::FillQuad(*r, diamond, Color(1, 0, 0));
    EXPECT_EQ(ScreenPixel(32, 24), kRed);
}

TEST_F(DrawTest, RoundedRectanglesLeaveTheirCornersOpen) {
    Draw::FillRoundedRect(*r, 4, 4, 40, 30, 10, Color(0, 1, 0));
    EXPECT_EQ(ScreenPixel(24, 28), kGreen);  // middle
    EXPECT_EQ(ScreenPixel(5, 43), kBlack);   // the top-left corner is cut off
    EXPECT_EQ(ScreenPixel(24, 43), kGreen);  // the top edge is not

    auto tile = Draw::MakeRoundedRectTexture(20, 20, 6, Color(1, 0, 0));
    const auto alpha = [&](int x, int y) { return tile->Pixels()[(y * 20 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(10, 10), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(10, 0), 255);
    EXPECT_GT(alpha(1, 2), 0);  // soft edge along the curve
    EXPECT_LT(alpha(1, 2), 255);
    EXPECT_EQ(tile->Pixels()[0 * 4], 255);  // the colour is kept under zero alpha too
}

TEST_F(DrawTest, TexturesUploadOnceAndAgainWhenTheirPixelsChange) {
    auto t = Solid(2, 2, {kRed});
    const uint64_t before = TextureCache::UploadCount();
    for (int i = 0; i < 3; ++i)
        Draw::Texture(*r, t, Draw::Quad::FromRect(0, 0, 8, 8), Color::White());
    EXPECT_EQ(TextureCache::UploadCount(), before + 1);
    EXPECT_EQ(ScreenPixel(2, 45), kRed);
    for (size_t i = 0; i < t->Pixels().size(); i += 4) {
        t->Pixels()[i] = 0;
        t->Pixels()[i + 2] = 255;
    }
    t->Touch();
    Draw::Texture(*r, t, Draw::Quad::FromRect(0, 0, 8, 8), Color::White());
    EXPECT_EQ(TextureCache::UploadCount(), before + 2);
    EXPECT_EQ(ScreenPixel(2, 45), kBlue);
    const size_t cached = TextureCache::Size();
    t.reset();  // the texture is gone: its copy goes at the end of the frame
    Player::Step(0.016f);
    EXPECT_EQ(TextureCache::Size(), cached - 1);
}

// A content picture is held once: the renderer's copy replaces its pixels, survives the cache
// dropping it (and the display closing), and new pixels written into it are drawn.
TEST_F(DrawTest, PicturesThatAreNotReadableKeepOnlyTheRenderersCopy) {
    auto readable = Solid(2, 2, {kGreen});
    auto content = Solid(2, 2, {kRed, kGreen, kBlue, 0xFF000080});
    content->SetReadable(false);
    Draw::Texture(*r, readable, Draw::Quad::FromRect(0, 0, 8, 8), Color::White());
    EXPECT_EQ(readable->Pixels().size(), 16u);
    Draw::Texture(*r, content, Draw::Quad::FromRect(0, 0, 2, 2), Color::White());
    EXPECT_TRUE(content->Pixels().empty());
    EXPECT_EQ(ScreenPixel(0, 47), kRed);
    EXPECT_EQ(ScreenPixel(1, 47), kGreen);

    TextureCache::Clear();
    Clear();
    const uint64_t uploads = TextureCache::UploadCount();
    Draw::Texture(*r, content, Draw::Quad::FromRect(0, 0, 2, 2), Color::White());
    EXPECT_EQ(TextureCache::UploadCount(), uploads);  // taken again, not rebuilt
    EXPECT_EQ(ScreenPixel(0, 47), kRed);
    EXPECT_EQ(ScreenPixel(0, 46), kBlue);
    // Half-transparent red over black.
    EXPECT_TRUE(Near(ScreenPixel(1, 46), 0x800000FF, 2)) << std::hex << ScreenPixel(1, 46);

    content->Resize(2, 2);
    for (size_t i = 0; i < content->Pixels().size(); i += 4) {
        content->Pixels()[i + 2] = 255;
        content->Pixels()[i + 3] = 255;
    }
    Draw::Texture(*r, content, Draw::Quad::FromRect(0, 0, 2, 2), Color::White());
    EXPECT_EQ(ScreenPixel(0, 47), kBlue);
    EXPECT_TRUE(content->Pixels().empty());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

class DrawCompositingTest : public RenderTest::OffscreenTest {
protected:
    int Width() const override { return 200; }
    int Height() const override { return 120; }
};

// A colour tint multiplies a see-through texel before it is laid over what is there, however the
// picture is mapped: copied, enlarged (through a resized copy) or rotated.
TEST_F(DrawCompositingTest, ColourTintsMultiplyBeforeBlendingOnEveryPath) {
    Clear(0, 0, 255);
    auto half = Sprite::Create(Solid(4, 4, {0xFFFFFF80}), Rect{0, 0, 4, 4});
    const Color tint(1, 0.5f, 0);
    // premultiplied (128, 128, 128, 128) times (255, 128, 0), over blue keeping 127/255 of it.
    const uint32_t expected = 0x80407FFF;
    struct Case {
        const char* what;
        Draw::Quad quad;
        int x, y;  // a screen pixel inside it
    } cases[] = {
        {"same size", Draw::Quad::FromRect(10, 10, 4, 4), 12, 108},
        {"enlarged", Draw::Quad::FromRect(30, 10, 40, 40), 50, 90},
        {"rotated", {{120, 60}, {100, 40}, {120, 20}, {140, 40}}, 120, 80},
    };
    for (const Case& c : cases) {
        Draw::SpriteQuad(*r, *half, c.quad, tint);
        EXPECT_TRUE(Near(ScreenPixel(c.x, c.y), expected, 2))
            << c.what << ": " << std::hex << ScreenPixel(c.x, c.y);
    }
}

// Nine-sliced at a fractional place and size: the parts meet without a seam and the corners keep
// their pixels.
TEST_F(DrawCompositingTest, SlicedPartsMeetWithoutSeamsAndKeepTheirCorners) {
    // 12 x 12 white with a red top-left corner texel; border 4 on each side.
    std::vector<uint32_t> px(144, kWhite);
    px[0] = kRed;
    auto s = Sprite::Create(Solid(12, 12, px), Rect{0, 0, 12, 12});
    s->border = {4, 4, 4, 4};
    Draw::SpriteStyle sliced;
    sliced.sliced = true;
    Draw::SpriteQuad(*r, *s, Draw::Quad::FromRect(10.4f, 10.6f, 150.3f, 70.7f), Color::White(),
                     sliced);
    // The quad's edges round to pixels x 10..160 and rows (from the top) 11..80.
    EXPECT_EQ(ScreenPixel(10, 120 - 1 - 11), kRed);  // the corner texel, not smeared
    EXPECT_EQ(ScreenPixel(11, 120 - 1 - 11), kWhite);
    for (int x = 11; x <= 160; ++x) ASSERT_EQ(ScreenPixel(x, 60), kWhite) << "seam at x " << x;
    for (int y = 40; y < 109; ++y) ASSERT_EQ(ScreenPixel(80, y), kWhite) << "seam at y " << y;
    EXPECT_EQ(ScreenPixel(9, 60), kBlack);
    EXPECT_EQ(ScreenPixel(161, 60), kBlack);
}

// A smooth opaque picture enlarged a whole number of times repeats each pixel, also where a clip
// starts inside a repeat.
TEST_F(DrawCompositingTest, WholeEnlargementsRepeatEveryPixel) {
    // 10 x 2, neighbours a few steps apart: red rises along a row, green down the column.
    std::vector<uint32_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            px.push_back((uint32_t(100 + 3 * x) << 24) | (uint32_t(50 + 4 * y) << 16) | 0x20FF);
    auto s = Sprite::Create(Solid(10, 2, px), Rect{0, 0, 10, 2});
    for (int clipX : {0, 3}) {
        Clear();
        const Draw::Box clip{clipX, 0, 200, 120};
        r->SetClip(&clip);
        Draw::SpriteQuad(*r, *s, Draw::Quad::FromRect(0, 0, 20, 6), Color::White());  // 2 x 3
        r->SetClip(nullptr);
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 6; ++y) {
                const uint32_t want = x < clipX ? kBlack : px[(y / 3) * 10 + x / 2];
                ASSERT_EQ(ScreenPixel(x, 119 - y), want) << "x " << x << " y " << y;
            }
        }
    }
}

// An image with no sprite is a flat colour, cut by a fill like a sprite would be.
TEST_F(DrawCompositingTest, SolidFillsBlendAndFill) {
    Clear(255, 255, 255);
    Draw::FillQuad(*r, Draw::Quad::FromRect(0, 0, 100, 100), Color(0, 0, 0, 0.5f));
    EXPECT_TRUE(Near(ScreenPixel(50, 60), 0x808080FF, 1)) << std::hex << ScreenPixel(50, 60);
    Draw::SpriteStyle fill;
    fill.filled = true;
    fill.fillMethod = Draw::FillMethod::Horizontal;
    fill.fillAmount = 0.25f;
    Draw::FillQuad(*r, Draw::Quad::FromRect(100, 0, 100, 100), Color(0, 1, 0), fill);
    EXPECT_EQ(ScreenPixel(110, 60), kGreen);
    EXPECT_EQ(ScreenPixel(140, 60), kWhite);
}

}  // namespace
}  // namespace Engine
