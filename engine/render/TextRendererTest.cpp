/*
 * Checks font lookup, text measuring, wrapping, picture caching and drawing against real fonts and
 * an offscreen screen of 200 by 100 pixels. Most tests build a request with Req, pass it to
 * TextRenderer, then look at sizes, counters or pixels read back. The renderer's cache is static,
 * so build counts are compared with a value taken at the start of the test. Pictures belong to
 * that cache, and a pointer from Get is used only while its entry is kept. Tests about dropping
 * pictures step the player so that frames pass.
 */
#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>
#include <pixman.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Player.h"
#include "engine/render/Draw.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderTestSupport.h"

namespace Engine {
namespace {

using RenderTest::ScreenPixel;

TEST(FontLibrary, FindsTheCjkFontAndSearchesNestedFolders) {
    EXPECT_TRUE(std::filesystem::is_regular_file(FontLibrary::SystemFontPath()))
        << "fonts-wqy-microhei is needed";
    const auto root =
        std::filesystem::temp_directory_path() / ("fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "b" / "deep");
    std::ofstream(root / "b" / "deep" / "x.ttc") << "x";
    // Folder "a" was never created, so a missing folder must be passed over and the search go on
    // to the next one, then down two levels to the file.
    EXPECT_EQ(FontLibrary::FindFontFile({(root / "a").string(), root.string()}, "x.ttc"),
              (root / "b" / "deep" / "x.ttc").string());
    EXPECT_EQ(FontLibrary::FindFontFile({root.string()}, "missing.ttc"), "");
    std::filesystem::remove_all(root);
}

TEST(FontLibrary, ABrokenFontFileIsAnErrorOnce) {
    Debug::SetConsoleOutput(false);
    int errors = 0;
    auto count = [&](const std::string&, const std::string&, LogType t) {
        errors += t == LogType::Error;
    };
    Debug::LogMessageReceived() += count;
    auto font = std::make_shared<Font>();
    font->fileBytes = "not a font";
    font->SetPath("Assets/Fonts/Broken.ttf");
    EXPECT_EQ(FontLibrary::Get(font, 20, false), nullptr);
    // A different size and weight of the same broken font must fail as well without logging again:
    // the error belongs to the font, not to each size asked for.
    EXPECT_EQ(FontLibrary::Get(font, 30, true), nullptr);
    EXPECT_EQ(errors, 1);
    // A null font means the system's CJK font, which must still open after another font has
    // failed.
    EXPECT_NE(FontLibrary::Get(nullptr, 20, false), nullptr);
    FontLibrary::Clear();
}

class TextRendererTest : public RenderTest::OffscreenTest {
protected:
    int Width() const override { return 200; }
    int Height() const override { return 100; }
    // Leaves the font null, so these tests use the system's CJK font; a wrap of 0 breaks lines
    // only at '\n'.
    static TextRequest Req(std::string text, int size = 20, int wrap = 0) {
        TextRequest q;
        q.text = std::move(text);
        q.size = size;
        q.wrapWidth = wrap;
        return q;
    }
};

TEST_F(TextRendererTest, MeasuresLinesAndWraps) {
    const Vector2 one = TextRenderer::Measure(Req("你好"));
    const Vector2 two = TextRenderer::Measure(Req("你好你好"));
    EXPECT_GT(one.x, 30);
    // Twice the characters take twice the width, give or take 2 pixels for rounding and glyph
    // edges.
    EXPECT_NEAR(two.x, 2 * one.x, 2);
    EXPECT_FLOAT_EQ(one.y, two.y);
    // Ideographs break anywhere; words break at spaces; a word longer than the line is cut.
    const Vector2 wrapped = TextRenderer::Measure(Req("你好你好", 20, static_cast<int>(one.x) + 2));
    EXPECT_NEAR(wrapped.y, 2 * one.y, 1);
    EXPECT_LE(wrapped.x, one.x + 2);
    const Vector2 words = TextRenderer::Measure(
        Req("aaaa aaaa", 20, static_cast<int>(TextRenderer::Measure(Req("aaaa aa")).x)));
    // The limit is the width of "aaaa aa", so the second word does not fit and moves down whole.
    // The width then equals that of "aaaa" alone: the space at the break is not counted.
    EXPECT_NEAR(words.y, 2 * one.y, 1);
    EXPECT_NEAR(words.x, TextRenderer::Measure(Req("aaaa")).x, 1);
    const Vector2 cut = TextRenderer::Measure(Req("abcdefghijklmnop", 20, 40));
    EXPECT_LE(cut.x, 40);
    // Sixteen letters without a space must be cut to fit 40 pixels, which takes at least three
    // lines at this size.
    EXPECT_GE(cut.y, 3 * one.y - 1);
    // The newline at the end opens an empty third line, which counts towards the height.
    EXPECT_NEAR(TextRenderer::Measure(Req("a\nb\n")).y, 3 * one.y, 1);
    EXPECT_GT(TextRenderer::Measure(Req("a<size=40>b</size>")).y, one.y);
    EXPECT_EQ(TextRenderer::Measure(Req("")).x, 0);
}

TEST_F(TextRendererTest, TextIsCachedUntilItChanges) {
    TextRequest q = Req("领取<b>100</b>元");
    const uint64_t builds = TextRenderer::BuildCount();
    const TextImage* first = TextRenderer::Get(q);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->picture.image, nullptr);
    for (int i = 0; i < 5; ++i) {
        // Frames pass between the lookups, so the same pointer shows that the picture outlives the
        // end of a frame while it is in use.
        Player::Step(0.016f);
        EXPECT_EQ(TextRenderer::Get(q), first);
    }
    q.color.a = 0.3f;  // a fade does not rebuild
    EXPECT_EQ(TextRenderer::Get(q)->serial, first->serial);
    EXPECT_EQ(TextRenderer::BuildCount(), builds + 1);
    q.color = Color(1, 0, 0);  // a new colour does
    TextRenderer::Get(q);
    q.text = "领取<b>200</b>元";
    TextRenderer::Get(q);
    // Three builds in all: the first text, the red one and the one with 200. The faded request
    // added none.
    EXPECT_EQ(TextRenderer::BuildCount(), builds + 3);
    // Pictures nobody asks for are dropped after a while.
    const size_t cached = TextRenderer::CacheSize();
    // Runs 122 frames without asking for any text, just past the 120 a picture may stay idle.
    for (int i = 0; i <= TextRenderer::kIdleFrames + 1; ++i) Player::Step(0.016f);
    EXPECT_LT(TextRenderer::CacheSize(), cached);
}

// A counter makes a new picture every frame: the ones no longer shown are kept only within a
// budget, while a text shown all along keeps its picture.
TEST_F(TextRendererTest, PicturesNotShownAreKeptWithinABudget) {
    const TextRequest title = Req("第1关 <color=#FFD700>奖励</color>", 40);
    const uint64_t titleSerial = TextRenderer::Get(title)->serial;
    const size_t titleBytes = TextRenderer::PictureBytes();
    // Starting at 100000 keeps every value at six digits, so all the counter pictures take about
    // the same room and the first one's size can stand for the others in the bound below.
    auto counter = [](int i) { return Req("倒计时 " + std::to_string(100000 + i) + " 秒", 60); };
    ASSERT_NE(TextRenderer::Get(counter(0)), nullptr);
    const size_t counterBytes = TextRenderer::PictureBytes() - titleBytes;
    size_t most = 0;
    for (int i = 1; i < 100; ++i) {
        Player::Step(0.016f);
        ASSERT_NE(TextRenderer::Get(counter(i)), nullptr);
        // Asking for the title in every frame is what keeps it; an unchanged serial proves it was
        // not dropped and built again.
        EXPECT_EQ(TextRenderer::Get(title)->serial, titleSerial) << "frame " << i;
        most = std::max(most, TextRenderer::PictureBytes());
    }
    // Two counter pictures may come on top of the budget: the one shown in the last frame, which
    // the budget does not count, and the one just built, as this is measured before the frame
    // ends.
    EXPECT_LE(most, TextRenderer::kUnusedBudget + titleBytes + 2 * counterBytes);
    // Earlier values are kept up to the budget, for a return.
    EXPECT_GT(most, TextRenderer::kUnusedBudget / 2);
}

TEST_F(TextRendererTest, DrawsTaggedColoursOverTheBaseColour) {
    Clear(255, 255, 255);
    TextRequest q = Req("<color=#FF0000>██</color>██", 40);
    q.color = Color(0, 0, 1);
    const TextImage* img = TextRenderer::Get(q);
    ASSERT_NE(img, nullptr);
    ASSERT_NE(img->picture.image, nullptr);
    const float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
    // The quad has the picture's own size, so pixels are copied one to one, and white leaves their
    // colours unchanged.
    Draw::DrawPicture(*r, img->picture, 0, 0, w, h, Draw::Quad::FromRect(0, 0, w, h),
                      Color::White());
    // Count the red and the blue pixels along the middle row.
    int red = 0, blue = 0;
    // Rows of the screen are counted from the opposite edge to the quad's y. A picture 40 high has
    // its middle at row 100 - 20 = 80.
    const int y = 100 - img->height / 2;
    for (int x = 0; x < img->width; ++x) {
        const uint32_t p = ScreenPixel(x, y);
        // Only exact matches count, so edge pixels blended with the white background are left out.
        red += p == 0xFF0000FF;
        blue += p == 0x0000FFFF;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

// The coverage of a text's picture, summed: how much ink it lays down.
uint64_t Coverage(const TextImage& img) {
    // The stride is in bytes, hence the byte pointer. An a8 picture holds one coverage byte per
    // pixel; otherwise a pixel is a 32-bit word whose alpha is its fourth byte in little-endian
    // order.
    const auto* bits = reinterpret_cast<const uint8_t*>(pixman_image_get_data(img.picture.image));
    const int stride = pixman_image_get_stride(img.picture.image);
    const bool a8 = pixman_image_get_format(img.picture.image) == PIXMAN_a8;
    uint64_t sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            sum += a8 ? bits[y * stride + x] : bits[y * stride + x * 4 + 3];
    return sum;
}

// A text of one colour is kept as its coverage alone, and draws as its coloured picture would,
// however it is placed.
TEST_F(TextRendererTest, AOneColourTextDrawsAsItsColouredPictureWould) {
    TextRequest q = Req("金币 88", 30);
    q.color = Color(0.9f, 0.5f, 0.1f);
    const TextImage* img = TextRenderer::Get(q);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(pixman_image_get_format(img->picture.image), PIXMAN_a8);
    // PictureBytes covers the whole cache, so this also needs this text to be the only one kept.
    // The bound is one byte per pixel plus row padding, a quarter of what full colour takes.
    EXPECT_LE(TextRenderer::PictureBytes(),
              static_cast<size_t>(pixman_image_get_stride(img->picture.image)) * img->height);
    // The same text as premultiplied colour.
    Draw::Picture coloured = img->picture;
    // The colour will be in the pixels themselves, so the copy must not be tinted by an ink as
    // well. Its image is replaced next, leaving the cached one untouched.
    coloured.ink = 0;
    coloured.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, img->width, img->height, nullptr, 0);
    // The request's colour in 16-bit channels: 0.9 * 255 rounds to 230, which is 0xE6, repeated as
    // 0xE6E6; 0.5 gives 0x80 and 0.1 gives 0x1A.
    const pixman_color_t full{0xE6E6, 0x8080, 0x1A1A, 0xFFFF};
    pixman_image_t* ink = pixman_image_create_solid_fill(&full);
    // The coverage serves as the mask, so each pixel becomes the ink multiplied by its coverage,
    // which is premultiplied colour.
    pixman_image_composite32(PIXMAN_OP_SRC, ink, img->picture.image, coloured.image, 0, 0, 0, 0, 0,
                             0, img->width, img->height);
    pixman_image_unref(ink);
    const float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
    const struct {
        const char* what;
        Draw::Quad quad;
        float alpha;
    } cases[] = {
        {"as laid out", Draw::Quad::FromRect(10, 20, w, h), 1},
        {"faded", Draw::Quad::FromRect(10, 20, w, h), 0.5f},
        {"off the pixel grid", Draw::Quad::FromRect(10.5f, 20.25f, w, h), 1},
        {"enlarged", Draw::Quad::FromRect(0, 0, w * 1.6f, h * 1.6f), 1},
        {"mirrored", Draw::Quad{{10 + w, 20 + h}, {10 + w, 20}, {10, 20}, {10, 20 + h}}, 1},
        {"turned", Draw::Quad{{20, 60}, {30, 20}, {110, 40}, {100, 80}}, 0.8f},
        {"partly off the screen", Draw::Quad::FromRect(-30, 80, w, h), 1},
    };
    for (const auto& c : cases) {
        Clear(40, 60, 80);
        Draw::DrawPicture(*r, img->picture, 0, 0, w, h, c.quad, Color(1, 1, 1, c.alpha));
        // The second drawing goes into the same buffer, so the first result has to be copied out
        // before the screen is cleared.
        std::vector<uint32_t> kept(r->Pixels(), r->Pixels() + r->Stride() * Height());
        Clear(40, 60, 80);
        Draw::DrawPicture(*r, coloured, 0, 0, w, h, c.quad, Color(1, 1, 1, c.alpha));
        int differing = 0;
        for (int i = 0; i < r->Stride() * Height(); ++i)
            differing += !RenderTest::Near(kept[i], r->Pixels()[i], 1);
        EXPECT_EQ(differing, 0) << c.what;
    }
    // Only the image made here is released; the one in img still belongs to the cache.
    pixman_image_unref(coloured.image);
}

// Bold and regular share one open font: each keeps its own weight whatever came before.
TEST_F(TextRendererTest, BoldAndRegularKeepTheirWeightsInTurn) {
    TextRequest regular = Req("奖励金币", 28), bold = regular;
    bold.bold = true;
    const uint64_t before = Coverage(*TextRenderer::Get(regular));
    const uint64_t heavy = Coverage(*TextRenderer::Get(bold));
    // Forces a real rebuild, now right after bold was used; the next Clear does the same for bold
    // after regular. The coverages were summed beforehand because the pictures are gone after
    // this.
    TextRenderer::Clear();
    EXPECT_EQ(Coverage(*TextRenderer::Get(regular)), before);
    TextRenderer::Clear();
    EXPECT_EQ(Coverage(*TextRenderer::Get(bold)), heavy);
    // Bold must lay down over a tenth more ink: above 1100 for a regular sum of 1000. Equal sums
    // would mean the weight was never applied.
    EXPECT_GT(heavy, before + before / 10);
}

// Uses no fixture, so no offscreen display is opened: measuring needs only the font, while Get
// returns null.
TEST(TextRendererClosed, MeasuresWithoutADisplayButDrawsNothing) {
    Debug::SetConsoleOutput(false);
    TextRequest q;
    q.text = "abc";
    EXPECT_GT(TextRenderer::Measure(q).x, 0);
    EXPECT_EQ(TextRenderer::Get(q), nullptr);
    FontLibrary::Clear();
}

}  // namespace
}  // namespace Engine
