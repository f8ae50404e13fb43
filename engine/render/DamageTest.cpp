// Frames drawn by their changes only must be the frames a whole redraw gives, pixel for pixel.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 30;

// Red across, green down; blue varies sharply unless the picture is to be smooth.
std::shared_ptr<Texture2D> Gradient(int w, int h, uint8_t alpha = 255, bool smooth = false) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &t->Pixels()[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(255 * x / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(255 * y / std::max(1, h - 1));
            p[2] = smooth ? 128 : static_cast<uint8_t>((x * 37 + y * 11) & 0xFF);
            p[3] = alpha;
        }
    }
    return t;
}

class DamageTest : public RenderTest::OffscreenTest {
protected:
    int Width() const override { return 360; }
    int Height() const override { return 640; }

    void SetUp() override {
        RenderTest::OffscreenTest::SetUp();
        RenderSystem::SetDrawEveryFrame(true);
        // Frames whose change count stands are not looked at again, as in a release build: a
        // change that is not counted shows as a stale frame.
        SceneDrawer::SetCheckUnchanged(false);
        root = GameObject::Create("Canvas");
        root->ReplaceTransform(std::make_unique<RectTransform>());
        root->AddComponent<Canvas>();
        tile = Sprite::Create(Draw::MakeRoundedRectTexture(40, 40, 12), Rect{0, 0, 40, 40});
        tile->border = {14, 14, 14, 14};

        // A smooth background painted at half the screen's size and enlarged over it, and a
        // sharp picture stretched.
        Add<Image>("Bg", root, {180, 320}, {360, 640})
            ->SetSprite(Sprite::Create(Gradient(180, 320, 255, true), Rect{0, 0, 180, 320}));
        Add<Image>("Pattern", root, {300, 420}, {90, 90})
            ->SetSprite(Sprite::Create(Gradient(12, 12), Rect{0, 0, 12, 12}));
        hud = Add<Text>("Txt_Hud", root, {180, 600}, {300, 50});
        hud->SetText("第1关 <color=#FFD700>100</color>");
        hud->SetFontSize(28);
        hud->SetColor(Color::White());
        hud->SetAlignment(TextAnchor::MiddleCenter);
        icon = Add<Image>("Icon", root, {60, 520}, {60, 60});
        icon->SetSprite(tile);
        icon->SetColor(Color(0.9f, 0.3f, 0.2f));
        ring = Add<Image>("Ring", root, {300, 520}, {70, 70});
        ring->SetSprite(tile);
        ring->SetType(ImageType::Filled);
        ring->SetFillMethod(FillMethod::Radial360);
        ring->SetFillAmount(0.2f);

        // A list clipped by a mask; its rows move under it.
        GameObject* list = Node("List", root, {180, 250}, {300, 160});
        list->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.2f, 0.6f));
        list->AddComponent<Mask>();
        for (int i = 0; i < 4; ++i) {
            auto* row = Add<Image>("Row", list, {150, 140.0f - i * 50}, {280, 40});
            row->SetSprite(tile);
            row->SetType(ImageType::Sliced);
            row->SetColor(Color(0.3f + 0.15f * i, 0.8f, 0.5f, 0.9f));
            rows.push_back(row->GetRectTransform());
        }
        // Opaque things over the list: a flat banner, and a nine-sliced card whose corners are
        // see-through but whose middle band is not.
        Add<Image>("Banner", root, {120, 250}, {120, 40})->SetColor(Color(0.3f, 0.2f, 0.6f));
        auto cardTexture = Gradient(12, 12, 255, true);
        for (int i : {0, 11, 132, 143}) cardTexture->Pixels()[i * 4 + 3] = 0;  // the corners
        auto cardSprite = Sprite::Create(cardTexture, Rect{0, 0, 12, 12});
        cardSprite->border = {3, 3, 3, 3};
        card = Add<Image>("Card", root, {260, 230}, {90, 70});
        card->SetSprite(cardSprite);
        card->SetType(ImageType::Sliced);
        poster = Add<RawImage>("Poster", root, {80, 80}, {100, 100});
        posterTexture = Gradient(10, 10, 200);
        poster->SetTexture(posterTexture);

        // A pop-up window: a dim layer over everything, a nine-sliced panel, a text and a button.
        window = Node("Window", root, {180, 320}, {360, 640});
        window->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        Add<Image>("Dim", window, {180, 320}, {360, 640})->SetColor(Color(0, 0, 0, 0.55f));
        panel = Node("Panel", window, {180, 330}, {280, 220});
        auto* panelImage = panel->AddComponent<Image>();
        panelImage->SetSprite(tile);
        panelImage->SetType(ImageType::Sliced);
        message = Add<Text>("Txt_Message", panel, {140, 140}, {240, 80});
        message->SetText("当前网络不佳，请检查网络后再连接");
        message->SetFontSize(24);
        message->SetColor(Color(0.2f, 0.1f, 0.05f));
        message->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        button = Add<Image>("Btn_Ok", panel, {140, 45}, {160, 50});
        button->SetSprite(tile);
        button->SetType(ImageType::Sliced);
        button->SetColor(Color(1, 0.6f, 0.18f));
        window->SetActive(false);
    }

    void TearDown() override {
        Tweens::KillAll();
        DestroyImmediate(root);
        RenderTest::OffscreenTest::TearDown();
    }

    GameObject* Node(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent->GetTransform());
        auto* rt =
            static_cast<RectTransform*>(g->ReplaceTransform(std::make_unique<RectTransform>()));
        rt->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, size, center);
        return g;
    }
    template <class T>
    T* Add(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
        return Node(name, parent, center, size)->AddComponent<T>();
    }

    // The frame as it is now (a resized screen makes a new one).
    std::vector<uint32_t> FramePixels() const {
        const int w = r->Width(), h = r->Height();
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] =
                    r->Pixels()[static_cast<ptrdiff_t>(y) * r->Stride() + x] & 0xFFFFFF;
        return px;
    }

    // One frame drawn by its changes (only where they are, and only what is not hidden under
    // something opaque), then the same frame drawn whole: they must not differ.
    // Returns the boxes the tracked frame drew.
    std::vector<Draw::Box> StepAndCompare(const std::string& what) {
        Player::Step(kFrame);
        r = Display::Frame();
        const std::vector<Draw::Box> damage = RenderSystem::LastDamage();
        const std::vector<uint32_t> tracked = FramePixels();
        // Everything drawn in order over a black screen, nothing left out.
        r->ClearArea();
        r->SetClip(nullptr);
        r->Clear(Color(0, 0, 0, 1));
        SceneDrawer::Draw(*r);
        const std::vector<uint32_t> whole = FramePixels();
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            if (tracked[i] != whole[i] && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0u) << what << ": first at x " << first % r->Width() << " y "
                                 << first / r->Width() << std::hex << " tracked " << tracked[first]
                                 << " whole " << whole[first];
        return damage;
    }

    // The pixels the boxes cover together.
    long Area(const std::vector<Draw::Box>& boxes) const {
        std::vector<bool> covered(static_cast<size_t>(Width()) * Height(), false);
        for (const Draw::Box& b : boxes)
            for (int y = std::max(0, b.y0); y < std::min(Height(), b.y1); ++y)
                for (int x = std::max(0, b.x0); x < std::min(Width(), b.x1); ++x)
                    covered[static_cast<size_t>(y) * Width() + x] = true;
        return static_cast<long>(std::count(covered.begin(), covered.end(), true));
    }
    long ScreenArea() const { return long{Width()} * Height(); }

    GameObject* root = nullptr;
    GameObject* window = nullptr;
    GameObject* panel = nullptr;
    std::shared_ptr<Sprite> tile;
    Text* hud = nullptr;
    Text* message = nullptr;
    Image* icon = nullptr;
    Image* ring = nullptr;
    Image* button = nullptr;
    Image* card = nullptr;
    RawImage* poster = nullptr;
    std::shared_ptr<Texture2D> posterTexture;
    std::vector<RectTransform*> rows;
};

TEST_F(DamageTest, TrackedFramesMatchWholeRedrawsOverAScriptOfChanges) {
    StepAndCompare("first frame");
    EXPECT_TRUE(StepAndCompare("no change").empty());

    // A text change redraws about that text only.
    hud->SetText("第2关 <color=#FFD700>250</color>");
    const std::vector<Draw::Box> text = StepAndCompare("text change");
    ASSERT_FALSE(text.empty());
    for (const Draw::Box& b : text) {
        EXPECT_GE(b.y0, 0);
        EXPECT_LE(b.y1, 70);  // the hud line sits in the top 70 rows
    }

    icon->SetColor(Color(0.2f, 0.5f, 0.9f, 0.7f));
    StepAndCompare("re-coloured");
    ring->SetFillAmount(0.65f);
    StepAndCompare("radial fill");

    // Rows scroll under the mask, partly out of it.
    for (int f = 0; f < 4; ++f) {
        for (RectTransform* row : rows)
            row->SetAnchoredPosition(row->AnchoredPosition() + Vector2{0, 17.5f});
        StepAndCompare("masked rows, frame " + std::to_string(f));
    }
    // Drawn in a new order where two overlap.
    rows[0]->SetAnchoredPosition(rows[1]->AnchoredPosition() + Vector2{20, 15});
    StepAndCompare("overlap");
    rows[0]->GetTransform()->SetAsLastSibling();
    StepAndCompare("re-ordered");
    // The card moves over the rows, and fades: then what is under it shows again.
    card->GetRectTransform()->SetAnchoredPosition({200, 270});
    StepAndCompare("card moved");
    card->SetColor(Color(1, 1, 1, 0.5f));
    StepAndCompare("card faded");

    // The window opens and its panel slides in with a tween.
    window->SetActive(true);
    StepAndCompare("window opened");
    Tweens::AnchorPos(panel->GetComponent<RectTransform>(), {180, 260}, 0.2f);
    for (int f = 0; f < 7; ++f) StepAndCompare("tween, frame " + std::to_string(f));
    message->SetText("资源更新失败，请重试");
    StepAndCompare("window text");
    button->SetTint(Color(0.8f, 0.8f, 0.8f));
    StepAndCompare("pressed");
    // A shaking icon draws as rotated quads.
    Tweens::ShakeRotation(icon->GetTransform(), 0.2f, 25);
    for (int f = 0; f < 12 && Tweens::IsTweening(icon->GetTransform()); ++f)
        StepAndCompare("shake, frame " + std::to_string(f));
    EXPECT_FALSE(Tweens::IsTweening(icon->GetTransform()));
    // New pixels in the same texture.
    for (size_t i = 0; i < posterTexture->Pixels().size(); i += 4)
        posterTexture->Pixels()[i] ^= 0xFF;
    posterTexture->Touch();
    StepAndCompare("texture pixels");

    window->SetActive(false);
    StepAndCompare("window closed");
    EXPECT_TRUE(StepAndCompare("settled").empty());
}

// Every kind of change that alters the screen must count as a change, or the frame after it
// stays as it was.
TEST_F(DamageTest, EveryKindOfChangeIsDrawnOnTheNextFrame) {
    auto rt = [](Component* c) { return static_cast<RectTransform*>(c->GetTransform()); };
    auto fresh = Sprite::Create(Gradient(8, 8), Rect{0, 0, 8, 8});
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"deactivated", [&] { icon->GetGameObject()->SetActive(false); }},
        {"activated", [&] { icon->GetGameObject()->SetActive(true); }},
        {"disabled", [&] { icon->SetEnabled(false); }},
        {"enabled", [&] { icon->SetEnabled(true); }},
        {"local position",
         [&] {
             icon->GetTransform()->SetLocalPosition({70, 500, 0});
         }},
        {"world position",
         [&] {
             icon->GetTransform()->SetPosition({90, 480, 0});
         }},
        {"scale",
         [&] {
             icon->GetTransform()->SetLocalScale({1.4f, 0.7f, 1});
         }},
        {"rotation",
         [&] {
             icon->GetTransform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"anchored position",
         [&] {
             rt(ring)->SetAnchoredPosition({280, 500});
         }},
        {"size",
         [&] {
             rt(ring)->SetSizeDelta({90, 50});
         }},
        {"anchors",
         [&] {
             rt(ring)->SetAnchorMax({0.2f, 0.1f});
         }},
        {"pivot",
         [&] {
             rt(ring)->SetPivot({0, 1});
         }},
        {"stretched child made",
         [&] {
             GameObject* frame = Node("Frame", root, {260, 120}, {80, 60});
             GameObject* fill = Node("Fill", frame, {0, 0}, {0, 0});
             rt(fill->GetTransform())->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             fill->AddComponent<Image>()->SetColor(Color(0.2f, 0.9f, 0.9f));
         }},
        {"parent's size stretches its child",
         [&] {
             rt(root->GetTransform()->Find("Frame"))->SetSizeDelta({120, 90});
         }},
        {"colour", [&] { icon->SetColor(Color(0.1f, 0.9f, 0.3f)); }},
        {"alpha", [&] { icon->SetAlpha(0.4f); }},
        {"tint", [&] { icon->SetTint(Color(0.5f, 0.5f, 1)); }},
        {"renderer alpha", [&] { icon->SetRendererAlpha(0.6f); }},
        {"sprite", [&] { icon->SetSprite(fresh); }},
        {"override sprite", [&] { icon->SetOverrideSprite(tile); }},
        {"image type", [&] { icon->SetType(ImageType::Sliced); }},
        {"fill amount", [&] { ring->SetFillAmount(0.9f); }},
        {"preserve aspect",
         [&] {
             rt(poster)->SetSizeDelta({100, 40});
             icon->SetPreserveAspect(true);
             rt(icon)->SetSizeDelta({60, 20});
         }},
        {"raw image uv",
         [&] {
             poster->SetUvRect({0.25f, 0.25f, 0.5f, 0.5f});
         }},
        {"raw image texture", [&] { poster->SetTexture(Gradient(6, 6)); }},
        {"text", [&] { hud->SetText("第9关"); }},
        {"font size", [&] { hud->SetFontSize(34); }},
        {"alignment", [&] { hud->SetAlignment(TextAnchor::MiddleLeft); }},
        {"font style", [&] { hud->SetFontStyle(FontStyle::Bold); }},
        {"mask off",
         [&] { rows[0]->GetGameObject()->Parent()->GetComponent<Mask>()->SetEnabled(false); }},
        {"mask on",
         [&] { rows[0]->GetGameObject()->Parent()->GetComponent<Mask>()->SetEnabled(true); }},
        {"mask graphic hidden",
         [&] {
             rows[0]->GetGameObject()->Parent()->GetComponent<Mask>()->SetShowMaskGraphic(false);
         }},
        {"window opened", [&] { window->SetActive(true); }},
        {"canvas group alpha", [&] { window->GetComponent<CanvasGroup>()->SetAlpha(0.4f); }},
        {"canvas group ignores its parents",
         [&] { panel->AddComponent<CanvasGroup>()->SetAlpha(0.99f); }},
        {"canvas group ignoring",
         [&] { panel->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }},
        {"sibling order", [&] { panel->GetTransform()->SetAsFirstSibling(); }},
        {"window closed", [&] { window->SetActive(false); }},
        {"re-parented", [&] { icon->GetTransform()->SetParent(rows[1]->GetTransform(), false); }},
        {"created",
         [&] {
             Add<Image>("New", root, {200, 100}, {50, 50})->SetColor(Color(1, 1, 0));
         }},
        {"added a graphic",
         [&] {
             Node("Bare", root, {100, 150}, {40, 40})->AddComponent<Image>();
         }},
        {"destroyed now", [&] { DestroyImmediate(card->GetGameObject()); }},
        {"destroyed at the end of the frame",
         [&] { Destroy(root->GetTransform()->Find("New")->GetGameObject()); }},
        {"component destroyed", [&] { DestroyImmediate(ring); }},
        {"texture pixels",
         [&] {
             Texture2D& t = *poster->GetTexture();
             for (size_t i = 0; i < t.Pixels().size(); i += 4) t.Pixels()[i + 1] ^= 0xFF;
             t.Touch();
         }},
        {"canvas sorting",
         [&] {
             auto* top = window->AddComponent<Canvas>();
             window->SetActive(true);
             top->SetOverrideSorting(true);
         }},
        {"canvas sorting order", [&] { window->GetComponent<Canvas>()->SetSortingOrder(-5); }},
        {"screen size", [&] { Screen::SetResolution(320, 600); }},
    };
    StepAndCompare("first frame");
    for (const auto& [what, change] : changes) {
        change();
        // The frame the change lands in (a deferred destroy ends after it is drawn), then the
        // next, which must show it.
        Player::Step(kFrame);
        r = Display::Frame();
        std::vector<Draw::Box> damage = RenderSystem::LastDamage();
        for (const Draw::Box& b : StepAndCompare(what)) damage.push_back(b);
        EXPECT_FALSE(damage.empty()) << what << " drew nothing: the change does not show";
    }
}

TEST_F(DamageTest, AChangeLeftUncountedIsFoundWhenCheckedAndDrawn) {
    SceneDrawer::SetCheckUnchanged(true);
    StepAndCompare("first frame");
    const uint64_t missed = SceneDrawer::MissedChanges();
    StepAndCompare("no change");
    EXPECT_EQ(SceneDrawer::MissedChanges(), missed);
    // A sprite's fields are plain data: changing one in place says nothing to the scene.
    tile->border = {4, 4, 4, 4};
    StepAndCompare("sprite border changed in place");
    EXPECT_EQ(SceneDrawer::MissedChanges(), missed + 1);
}

// Texts stay on an unchanged screen however long it stays, and what is drawn over them again
// later (under an overlay that went) comes from live pictures.
TEST_F(DamageTest, UnchangedFramesKeepTheirTextsAndRedrawThemLater) {
    StepAndCompare("first frame");
    const uint64_t builds = TextRenderer::BuildCount();
    for (int f = 0; f < 2 * TextRenderer::kIdleFrames; ++f) Player::Step(kFrame);
    EXPECT_EQ(TextRenderer::BuildCount(), builds) << "the shown texts were dropped";
    // Off-screen frames that nobody reads are not drawn: their texts age and go.
    RenderSystem::SetDrawEveryFrame(false);
    const int overlay = RenderSystem::AddBoundedOverlay([](Draw::Target& t) {
        Draw::FillQuad(t, Draw::Quad::FromRect(0, 0, 360, 80), Color(1, 0, 1));
        return Draw::Box{0, 0, 360, 80};
    });
    RenderSystem::EnsureDrawn();
    Player::Step(kFrame);
    RenderSystem::EnsureDrawn();
    for (int f = 0; f < 2 * TextRenderer::kIdleFrames; ++f) Player::Step(kFrame);
    RenderSystem::RemoveOverlay(overlay);
    RenderSystem::SetDrawEveryFrame(true);
    StepAndCompare("the overlay over the hud went");
}

TEST_F(DamageTest, FramesCostWhatChanged) {
    StepAndCompare("first frame");
    ring->SetFillAmount(0.5f);
    const long ringArea = Area(StepAndCompare("small change"));
    EXPECT_GT(ringArea, 0);
    EXPECT_LE(ringArea, 2 * 72 * 72);  // its old and new boxes at most
    window->SetActive(true);
    EXPECT_EQ(Area(StepAndCompare("window")), ScreenArea());  // the dim layer covers it all
    // Something hidden under a mask that clips it away entirely changes nothing on the screen.
    rows[3]->SetAnchoredPosition({150, -400});
    StepAndCompare("moved out");
    rows[3]->SetAnchoredPosition({150, -500});
    EXPECT_TRUE(StepAndCompare("still out").empty());
}

TEST_F(DamageTest, AReplacedSceneDrawAndAResizeDrawWhole) {
    StepAndCompare("first frame");
    RenderSystem::SetSceneDraw([](Draw::Target& t) {
        Draw::FillQuad(t, Draw::Quad::FromRect(10, 10, 20, 20), Color(1, 0, 0));
    });
    Player::Step(kFrame);
    EXPECT_EQ(Area(RenderSystem::LastDamage()), ScreenArea());
    EXPECT_EQ(RenderTest::ScreenPixel(200, 300), 0x000000FFu);  // the scene is gone
    RenderSystem::SetSceneDraw(nullptr);
    Player::Step(kFrame);
    EXPECT_EQ(Area(RenderSystem::LastDamage()), ScreenArea());  // back to the scene, whole
    Screen::SetResolution(300, 500);
    Player::Step(kFrame);
    r = Display::Frame();
    EXPECT_EQ(r->Width(), 300);
    const std::vector<Draw::Box> damage = RenderSystem::LastDamage();
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], (Draw::Box{0, 0, 300, 500}));
}

}  // namespace
}  // namespace Engine
