// The text and image effects as functions of their vertex arrays.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneSerializer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/CurvedText.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/HoleImage.h"
#include "framework/ui/TextPro.h"
#include "framework/ui/TextVirtical.h"

namespace Pellimorne::Framework::UI::Test {
namespace {

using Engine::Color;
using Engine::Vector3;

// Quads of 20 x 30 characters laid left to right from x0 at the baseline y0.
UIVertexList Quads(int count, float x0, float y0 = 0, Color color = Color::White()) {
    UIVertexList quads;
    for (int k = 0; k < count; ++k) {
        const float l = x0 + 20.0f * k, r = l + 20, b = y0, t = y0 + 30;
        // Corners go top left, top right, bottom right, bottom left. The tests below count on this
        // order when they take vertices 4k and 4k + 2 as opposite corners or compare colours
        // corner by corner.
        for (Vector3 p : {Vector3(l, t, 0), Vector3(r, t, 0), Vector3(r, b, 0), Vector3(l, b, 0)})
            quads.push_back({p, color, {}});
    }
    return quads;
}

class TextEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::SceneSerializer::RegisterEngineComponents();
        Engine::RegisterUiComponents();
        canvas = Engine::GameObject::Create("Canvas");
        canvas->ReplaceTransform(std::make_unique<Engine::RectTransform>());
        canvas->AddComponent<Engine::Canvas>();
    }
    Engine::GameObject* Node(const std::string& name, Engine::Vector2 size,
                             Engine::GameObject* parent = nullptr) {
        // Nodes hang under the canvas unless a parent is given; the mask test passes one to build
        // nested masks.
        Engine::GameObject* go =
            Engine::GameObject::Create(name, (parent ? parent : canvas)->GetTransform());
        static_cast<Engine::RectTransform*>(
            go->ReplaceTransform(std::make_unique<Engine::RectTransform>()))
            ->SetSizeDelta(size);
        return go;
    }
    Engine::GameObject* canvas = nullptr;
};

TEST_F(TextEffectsTest, AlignTagsComeOutOfTheTextWithTheirPlaces) {
    struct Case {
        const char* text;
        const char* stripped;
        std::vector<int32_t> at;
    };
    // Places are character indexes in the stripped text. A Chinese character counts as one, and
    // the characters of other tags count too: in the last case the opening bold tag (3), one
    // character (1) and the closing tag (4) put the align tag at 8.
    const Case cases[] = {
        {"<align=\"right\">abc", "abc", {0}},
        {"<align=\"right\">ab<align=\"left\">c", "abc", {0, 2}},
        {"恭喜<align=\"center\">🎉发财", "恭喜🎉发财", {2}},
        {"abc<align=\"right\">", "abc<align=\"right\">", {}},  // nothing follows it
        {"<b>粗</b><align=\"left\">x", "<b>粗</b>x", {8}},
    };
    for (const Case& c : cases) {
        std::vector<AlignData> tags;
        EXPECT_EQ(TextPro::StripAlignTags(c.text, tags), c.stripped) << c.text;
        std::vector<int32_t> at;
        for (const AlignData& t : tags) at.push_back(t.startCharIndex);
        EXPECT_EQ(at, c.at) << c.text;
    }
}

TEST_F(TextEffectsTest, TaggedLinesMoveToTheirEdgeOrMiddle) {
    struct Case {
        const char* text;
        float left, right;
    };
    // Three characters laid out from the left edge of a 200-wide rectangle.
    const Case cases[] = {
        {"<align=\"right\">abc", 40, 100},
        {"<align=\"right\">ab<align=\"left\">c", 40, 100},  // the first tag of a line wins
        {"<align=\"center\">abc", -30, 30},
        {"<align=\"left\">abc", -100, -40},
    };
    for (const Case& c : cases) {
        std::vector<AlignData> tags;
        TextPro::StripAlignTags(c.text, tags);
        UIVertexList stream = ToTriangleStream(Quads(3, -100));
        TextPro::ApplyAlignment(stream, tags, {0}, 3, 200);
        EXPECT_FLOAT_EQ(stream[0].position.x, c.left) << c.text;
        // A quad takes six stream vertices, so index 15 is the fourth vertex of the third quad,
        // which lies on its right edge.
        EXPECT_FLOAT_EQ(stream[6 * 3 - 3].position.x, c.right) << c.text;
    }
}

TEST_F(TextEffectsTest, OnlyTheTaggedLineMovesAndPlainTextIsLeftAlone) {
    // Two lines: "ab" then (after its line-break quad) "cd"; the tag is on the second.
    std::vector<AlignData> tags{{AlignType::Right, 3, 0, 0, 0}};
    UIVertexList stream = ToTriangleStream(Quads(5, -100));
    // Quads 0 to 2 are the first line with its break, and quads 3 and 4, vertices 18 to 29, the
    // second. They were laid at x -40 to 0, so taking off 60 starts that line at the left edge, at
    // -100 to -60.
    for (size_t v = 18; v < 30; ++v) stream[v].position.x -= 60;  // the second line's x
    const UIVertexList before = stream;
    TextPro::ApplyAlignment(stream, tags, {0, 3}, 5, 200);
    EXPECT_EQ(stream[0].position.x, before[0].position.x);
    // Index 27 is on the right edge of the last quad, which the alignment moves from -60 to 100.
    EXPECT_FLOAT_EQ(stream[6 * 5 - 3].position.x, 100);
    // A text without rich text keeps its tags as text and its mesh as built.
    auto* label = Node("Label", {200, 40})->AddComponent<TextPro>();
    label->SetText("<align=\"right\">abc");
    label->SetSupportRichText(false);
    UIVertexList plain = ToTriangleStream(Quads(3, -100));
    label->ModifyMesh(plain, {0}, 3);
    EXPECT_EQ(plain[0].position.x, -100);
    label->SetSupportRichText(true);
    // The call with rich text off left the stream as built, so the same stream can be aligned now:
    // its right edge moves from -40 to 100.
    label->ModifyMesh(plain, {0}, 3);
    EXPECT_FLOAT_EQ(plain[15].position.x, 100);
}

TEST_F(TextEffectsTest, VerticalTextRunsDownInColumnsFromTheRight) {
    auto* label = Node("Poem", {200, 300})->AddComponent<TextVirtical>();
    label->SetFontSize(20);
    UIVertexList quads = Quads(3, -100);  // "ab" on line 0, "c" on line 1
    label->ModifyMesh(quads, {0, 2}, 3, {200, 300});
    // Averaging two opposite corners gives the middle of a character, whatever its quad's size.
    auto centre = [&quads](int k) {
        return (quads[4 * k].position + quads[4 * k + 2].position) * 0.5f;
    };
    // The rectangle reaches x 100 and y 150, and the cells are 20 wide and high as the font size.
    // The first cell's centre is therefore 10 in from both edges, at (90, 140). The next character
    // is 20 lower, and the second line starts again at the top, 20 further left.
    EXPECT_EQ(centre(0), Vector3(90, 140, 0));
    EXPECT_EQ(centre(1), Vector3(90, 120, 0));
    EXPECT_EQ(centre(2), Vector3(70, 140, 0));
}

TEST_F(TextEffectsTest, CurveFollowsTheRectangleWidthAndLiftsFromTheLeftEdge) {
    Engine::GameObject* go = Node("Arc", {100, 40});
    auto* curved = go->AddComponent<CurvedText>();
    static_cast<Engine::RectTransform*>(go->GetTransform())->SetSizeDelta({300, 40});
    // The handler is called directly after the resize, and the curve's last key must land on the
    // new width of 300.
    curved->OnRectTransformDimensionsChange();
    EXPECT_EQ(curved->curveForText.keys.back().time, 300);
    EXPECT_EQ(curved->curveForText.keys.back().value, 10);
    UIVertexList stream(3);
    stream[0].position = {-150, 0, 0};
    stream[1].position = {0, 0, 0};
    stream[2].position = {150, 5, 0};
    curved->curveMultiplier = 2;
    // The curve's time is x measured from the left edge, so x -150, 0 and 150 become 0, 150 and
    // 300. The curve gives 0, 5 and 10 there, the multiplier doubles them, and the result is added
    // to the old y: 0, 10 and 5 + 20 = 25.
    curved->ModifyMesh(stream);
    EXPECT_EQ(stream[0].position.y, 0);  // the curve's value at time 0
    EXPECT_EQ(stream[1].position.y, 10);
    EXPECT_EQ(stream[2].position.y, 25);
}

TEST_F(TextEffectsTest, GlobalGradientRunsFromTheFirstVertexToTheLastAndSparesTaggedColours) {
    auto* gradient = Node("Title", {200, 80})->AddComponent<Gradient>();
    gradient->SetGradientDir(GradientDir::DiagonalLeftToRight);
    gradient->SetVertex1(Color(1, 0.8f, 0, 1));
    gradient->SetVertex2(Color(1, 0.2f, 0, 1));
    // Line one at y 40..70, line two at y 0..30; its middle character in a tag's blue.
    UIVertexList quads = Quads(2, -100, 40);
    UIVertexList second = Quads(3, -100, 0);
    // Vertices 4 to 7 are the second quad of this line. With the two quads of line one in front it
    // becomes quad 3 of the whole text, hence the stream index 6 * 3 below.
    for (int c = 4; c < 8; ++c) second[c].color = Color(0.2f, 0.4f, 1, 1);
    quads.insert(quads.end(), second.begin(), second.end());
    UIVertexList stream = ToTriangleStream(quads);
    // The second argument is the text's own colour: vertices that have it take the gradient, and
    // others count as coloured by a tag.
    gradient->ModifyMesh(stream, Color::White());
    // The diagonal asked for above has become vertical, while the local mode in the next test
    // keeps it.
    EXPECT_EQ(gradient->GetGradientDir(), GradientDir::Vertical);
    // First vertex (y 70) the first colour, last (y 0) the second; clamped beyond.
    EXPECT_EQ(stream.front().color, Color(1, 0.8f, 0, 1));
    EXPECT_EQ(stream.back().color, Color(1, 0.2f, 0, 1));
    EXPECT_EQ(stream[6 * 3].color, Color(0.2f, 0.4f, 1, 1));  // the tagged run keeps its colour
    gradient->SetOverwriteAllColor(true);
    // The first stream has already been coloured in place, so the overwrite is tried on a fresh
    // one.
    UIVertexList again = ToTriangleStream(quads);
    gradient->ModifyMesh(again, Color::White());
    EXPECT_NE(again[6 * 3].color, Color(0.2f, 0.4f, 1, 1));
}

TEST_F(TextEffectsTest, LocalGradientColoursEachQuadByCorner) {
    struct Case {
        GradientDir dir;
        Color corners[4];
    };
    const Color a(1, 1, 1, 1), b(0, 0, 0, 1), mid(0.5f, 0.5f, 0.5f, 1);
    // The corners are listed in the order Quads lays them. The test sets no gradient colours, so
    // white and black are the component's defaults, and mid is their even mix.
    const Case cases[] = {
        {GradientDir::Vertical, {a, a, b, b}},
        {GradientDir::Horizontal, {a, b, b, a}},
        {GradientDir::DiagonalLeftToRight, {a, mid, b, mid}},
        {GradientDir::DiagonalRightToLeft, {mid, a, mid, b}},
    };
    auto* gradient = Node("Badge", {100, 100})->AddComponent<Gradient>();
    gradient->SetGradientMode(GradientMode::Local);
    for (const Case& c : cases) {
        gradient->SetGradientDir(c.dir);
        UIVertexList quads = Quads(2, 0);
        // This mode is given four vertices per quad, not the triangle stream of the global test.
        // The colours are written into the list, so each direction starts with new white quads.
        gradient->ModifyMesh(quads, Color::White());
        // Both quads must show the same four colours, because the local gradient starts afresh in
        // each quad instead of running across the text.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(quads[k].color, c.corners[k % 4]) << static_cast<int>(c.dir) << " " << k;
        EXPECT_EQ(gradient->GetGradientDir(), c.dir);  // Local keeps a diagonal
    }
}

TEST_F(TextEffectsTest, HoleImageTestsTheStencilOnlyUnderAMask) {
    auto* free = Node("Free", {50, 50})->AddComponent<HoleImage>();
    EXPECT_FALSE(free->GetModifiedMaterial().enabled);
    Engine::GameObject* outer = Node("Outer", {400, 400});
    outer->AddComponent<Engine::Mask>();
    auto* hole = Node("Hole", {50, 50}, outer)->AddComponent<HoleImage>();
    StencilState s = hole->GetModifiedMaterial();
    // Drawing where the stencil differs from the reference is what cuts the hole. The write mask
    // of 0 leaves the stencil values of the masks untouched.
    EXPECT_TRUE(s.enabled && s.notEqual);
    EXPECT_EQ(s.reference, 1);
    EXPECT_EQ(s.readMask, 1);
    EXPECT_EQ(s.writeMask, 0);
    Engine::GameObject* inner = Node("Inner", {200, 200}, outer);
    inner->AddComponent<Engine::Mask>();
    auto* deep = Node("Deep", {50, 50}, inner)->AddComponent<HoleImage>();
    // The reference has one bit set for each enclosing mask: 1 under one mask, binary 11 or 3
    // under two.
    EXPECT_EQ(deep->GetModifiedMaterial().reference, 3);
    // With a mask of its own it draws normally.
    EXPECT_FALSE(HoleImage::StencilFor(2, true).enabled);
}

}  // namespace
}  // namespace Pellimorne::Framework::UI::Test
