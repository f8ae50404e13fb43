// Resized parts of pictures: when a copy is kept, how narrow it is, and that the pixels on the
// screen are the same whichever way a part is drawn.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Player.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 30;

std::shared_ptr<Texture2D> LoadContentPicture(const std::string& path) {
    std::ifstream in(std::string(BLOKORA_CONTENT_DIR) + "/" + path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto t = ImageDecoder::Decode(bytes.str(), &error);
    EXPECT_TRUE(t) << path << ": " << error;
    return t;
}

// Rows of one colour each (a vertical gradient) with see-through rounded corners, or columns of
// one colour each (a horizontal gradient): the shapes of bars and plates.
std::shared_ptr<Texture2D> Gradient(int w, int h, bool alongRows, uint8_t alpha) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &t->Pixels()[(static_cast<size_t>(y) * w + x) * 4];
            const int k = alongRows ? y * 255 / (h - 1) : x * 255 / (w - 1);
            p[0] = static_cast<uint8_t>(k);
            p[1] = static_cast<uint8_t>(255 - k);
            p[2] = static_cast<uint8_t>((k * 7) & 0xFF);  // sharp steps: filtered when resized
            p[3] = alpha;
        }
    }
    return t;
}

class ResizedPartsTest : public RenderTest::OffscreenTest {
protected:
    int Width() const override { return 1080; }
    int Height() const override { return 400; }
    void TearDown() override {
        TextureCache::SetNarrowCopies(true);
        RenderTest::OffscreenTest::TearDown();
    }

    // Something under the drawing for see-through pixels to blend with.
    void Background() {
        uint32_t* px = r->Pixels();
        for (int y = 0; y < r->Height(); ++y)
            for (int x = 0; x < r->Width(); ++x)
                px[static_cast<size_t>(y) * r->Stride() + x] =
                    0xFF000000u | static_cast<uint32_t>((x * 3) & 0xFF) << 16 |
                    static_cast<uint32_t>((y * 5) & 0xFF) << 8 | static_cast<uint32_t>(x ^ y);
    }

    std::vector<uint32_t> Frame() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < r->Height(); ++y)
            for (int x = 0; x < r->Width(); ++x)
                out.push_back(r->Pixels()[static_cast<size_t>(y) * r->Stride() + x] & 0xFFFFFF);
        return out;
    }

    // The screen after the sprite is drawn on each of `frames` frames running, over the
    // background (only the last frame's drawing shows).
    std::vector<uint32_t> DrawFrames(const Sprite& sprite, const Draw::Quad& quad, Color tint,
                                     int frames, bool narrow) {
        TextureCache::Clear();
        TextureCache::SetNarrowCopies(narrow);
        Draw::SpriteStyle sliced;
        sliced.sliced = true;
        for (int i = 0; i < frames; ++i) {
            Player::Step(kFrame);
            Background();
            Draw::SpriteQuad(*r, sprite, quad, tint, sliced);
        }
        return Frame();
    }
};

size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// A nine-sliced picture drawn stretched shows the same pixels on its first frame (drawn
// stretched), from a whole resized copy, and from the narrow copies of uniform parts.
TEST_F(ResizedPartsTest, NarrowCopiesDrawTheSamePixelsAsWholeCopiesAndDirectStretches) {
    auto topBar =
        LoadContentPicture("Assets/Res/AssetBundle/FolderBundle/UI/MainWindow/TopBar.png");
    auto plate = LoadContentPicture("Assets/Res/AssetBundle/FolderBundle/UI/MainWindow/Plate.png");
    ASSERT_TRUE(topBar && plate);
    auto bar = Gradient(40, 30, true, 255);
    for (int i : {0, 39, 40 * 29, 40 * 30 - 1}) bar->Pixels()[i * 4 + 3] = 0;  // round corners
    auto column = Gradient(30, 40, false, 180);
    struct Case {
        const char* what;
        std::shared_ptr<Texture2D> texture;
        Vector4 border;
        Draw::Quad quad;
        Color tint;
    } cases[] = {
        {"top bar",
         topBar,
         {60, 60, 60, 60},
         Draw::Quad::FromRect(16, 20, 1048, 248),
         Color::White()},
        {"top bar, faded",
         topBar,
         {60, 60, 60, 60},
         Draw::Quad::FromRect(16, 20, 1048, 200),
         Color(1, 1, 1, 0.6f)},
        {"plate", plate, {50, 50, 50, 50}, Draw::Quad::FromRect(40, 30, 1000, 196), Color::White()},
        {"plate, tinted",
         plate,
         {50, 50, 50, 50},
         Draw::Quad::FromRect(40.4f, 30.6f, 900.3f, 150),
         Color(1, 0.8f, 0.5f, 0.9f)},
        {"rows, shrunk",
         bar,
         {8, 8, 8, 8},
         Draw::Quad::FromRect(10, 10, 900, 22),
         Color(0.5f, 1, 1)},
        {"columns, stretched",
         column,
         {6, 6, 6, 6},
         Draw::Quad::FromRect(100, 5, 700, 390),
         Color::White()},
        {"columns, mirrored",
         column,
         {6, 6, 6, 6},
         {{900, 395}, {900, 5}, {100, 5}, {100, 395}},
         Color(0.3f, 0.6f, 0.9f, 0.7f)},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::Create(c.texture, Rect{0, 0, static_cast<float>(c.texture->Width()),
                                                     static_cast<float>(c.texture->Height())});
        sprite->border = c.border;
        const int steady = TextureCache::kSteadyFrames + 1;
        const std::vector<uint32_t> whole = DrawFrames(*sprite, c.quad, c.tint, steady, false);
        const size_t wholeBytes = TextureCache::ScaledBytes();
        const std::vector<uint32_t> narrow = DrawFrames(*sprite, c.quad, c.tint, steady, true);
        const size_t narrowBytes = TextureCache::ScaledBytes();
        const std::vector<uint32_t> stretched = DrawFrames(*sprite, c.quad, c.tint, 1, true);
        EXPECT_EQ(Differences(whole, narrow), 0u) << c.what;
        EXPECT_EQ(Differences(whole, stretched), 0u) << c.what;
        EXPECT_GT(wholeBytes, 0u) << c.what;
        EXPECT_LT(narrowBytes, wholeBytes) << c.what;
    }
}

// A copy is kept for a part drawn at one size in frames running, never for one whose size
// changes (a pulse, holding a size for a few frames at its turns): the cache would fill with
// copies drawn a few times.
TEST_F(ResizedPartsTest, CopiesAreKeptOnlyForPartsDrawnAtOneSizeInFramesRunning) {
    auto noisy = std::make_shared<Texture2D>(64, 64);
    for (size_t i = 0; i < noisy->Pixels().size(); ++i)
        noisy->Pixels()[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * i * 2654435761u) >> 24);
    auto sprite = Sprite::Create(noisy, Rect{0, 0, 64, 64});
    auto draw = [&](float size) {
        Player::Step(kFrame);
        Draw::SpriteQuad(*r, *sprite, Draw::Quad::FromRect(0, 0, size, size), Color::White());
    };

    for (int i = 0; i < 60; ++i)
        draw(100 + static_cast<float>(i / (TextureCache::kSteadyFrames - 1) % 5));
    EXPECT_EQ(TextureCache::ScaledBytes(), 0u);

    // A part of uniform rows (a bar's middle) keeps one column, made at once, even while its
    // size changes.
    auto bar = Sprite::Create(Gradient(8, 40, true, 255), Rect{0, 0, 8, 40});
    for (int i = 0; i < 3; ++i) {
        Player::Step(kFrame);
        Draw::SpriteQuad(*r, *bar, Draw::Quad::FromRect(0, 0, 300.0f + i, 90), Color::White());
        EXPECT_EQ(TextureCache::ScaledBytes(), size_t{90} * 4 * (i + 1));
    }
    TextureCache::Clear();

    for (int i = 0; i < TextureCache::kSteadyFrames - 1; ++i) draw(150);
    EXPECT_EQ(TextureCache::ScaledBytes(), 0u);
    // Frames that draw nothing (off-screen, nobody reading) do not break the run.
    for (int i = 0; i < 5; ++i) Player::Step(kFrame);
    draw(150);
    EXPECT_EQ(TextureCache::ScaledBytes(), size_t{150} * 150 * 4);
}

}  // namespace
}  // namespace Engine
