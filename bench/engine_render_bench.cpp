// Drawing one frame of a typical window in the software renderer: 200 UI nodes with 30 texts on
// the 1080x1920 phone screen, whole, unchanged and with one text changing, and the text-picture
// cache that keeps unchanged texts from being rebuilt.
#include <benchmark/benchmark.h>

#include "bench/FrameCopyYardstick.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Player.h"
#include "engine/SceneChanges.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

template <class T>
T* Node(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = static_cast<RectTransform*>(g->ReplaceTransform(std::make_unique<RectTransform>()));
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return g->AddComponent<T>();
}

std::vector<Text*>& Texts() {
    static std::vector<Text*> texts;
    return texts;
}

// A hub window: a full-screen background, a header, ten cards of an icon row with labels, and a
// bottom bar of buttons: 200 graphics, 30 of them texts.
void BuildWindow() {
    static bool built = false;
    if (built) return;
    built = true;
    Debug::SetConsoleOutput(false);
    Screen::SetResolution(1080, 1920);
    RenderSystem::Start(true);
    auto tile = Sprite::Create(Draw::MakeRoundedRectTexture(100, 100, 20), Rect{0, 0, 100, 100});
    tile->border = {30, 30, 30, 30};
    // Backgrounds are painted for the phone screen's size.
    auto background = std::make_shared<Texture2D>(1080, 1920);
    for (size_t i = 0; i < background->Pixels().size(); i += 4) {
        background->Pixels()[i] = static_cast<uint8_t>(i / 4 % 1080 / 5);
        background->Pixels()[i + 1] = 90;
        background->Pixels()[i + 2] = 160;
        background->Pixels()[i + 3] = 255;
    }
    auto bgSprite = Sprite::Create(background, Rect{0, 0, 1080, 1920});

    GameObject* root = GameObject::Create("Canvas");
    root->ReplaceTransform(std::make_unique<RectTransform>());
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    Transform* canvas = root->GetTransform();

    int graphics = 0;
    Node<Image>("Bg", canvas, {0, 0}, {1080, 1920})->SetSprite(bgSprite);
    Node<Image>("Header", canvas, {0, 860}, {1080, 200})->SetColor(Color(0.95f, 0.9f, 0.8f));
    graphics += 2;
    for (int c = 0; c < 10; ++c) {
        const float y = 640 - c * 150.0f;
        auto* card = Node<Image>("Card", canvas, {0, y}, {1000, 140});
        card->SetSprite(tile);
        card->SetType(ImageType::Sliced);
        Transform* t = card->GetTransform();
        ++graphics;
        for (int i = 0; i < 14; ++i) {
            auto* icon = Node<Image>("Icon", t, {-430 + i * 62.0f, 20}, {52, 52});
            icon->SetSprite(tile);
            icon->SetColor(Color((i % 3) / 2.0f, (i % 5) / 4.0f, 0.6f));
            ++graphics;
        }
        auto* label = Node<Text>("Txt_Label", t, {-200, -40}, {500, 50});
        label->SetText("第" + std::to_string(c + 1) + "关 <color=#FFD700>奖励</color> 100");
        label->SetFontSize(36);
        auto* value = Node<Text>("Txt_Value", t, {350, -40}, {250, 50});
        value->SetText("<b>" + std::to_string(c * 37) + "</b> 元");
        value->SetFontSize(36);
        value->SetAlignment(TextAnchor::MiddleRight);
        Texts().push_back(label);
        Texts().push_back(value);
        graphics += 2;
    }
    for (int b = 0; b < 10; ++b) {
        auto* button = Node<Image>("Btn", canvas, {-486 + b * 108.0f, -860}, {100, 120});
        button->SetSprite(tile);
        auto* label = Node<Text>("Txt", button->GetTransform(), {0, 0}, {100, 50});
        label->SetText(b % 2 ? "领取" : "任务");
        label->SetFontSize(30);
        label->SetColor(Color::White());
        label->SetAlignment(TextAnchor::MiddleCenter);
        Texts().push_back(label);
        graphics += 2;
    }
    while (graphics < 200) {
        Node<Image>("Deco", canvas, {-500 + graphics * 3.0f, 780}, {40, 40})->SetSprite(tile);
        ++graphics;
    }
    Player::Step(1.0f / 30);  // wake, lay out, and build every text once
    RenderSystem::RenderFrame();
}

BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFrameFromMemory)->Unit(benchmark::kMillisecond);

// The whole window drawn every frame.
void BM_DrawTypicalWindow(benchmark::State& state) {
    BuildWindow();
    const uint64_t builds = TextRenderer::BuildCount();
    for (auto _ : state) {
        RenderSystem::Invalidate();
        RenderSystem::RenderFrame();
    }
    state.counters["texts_rebuilt"] = static_cast<double>(TextRenderer::BuildCount() - builds);
}
BENCHMARK(BM_DrawTypicalWindow)->Unit(benchmark::kMillisecond);

// A frame where nothing changed: the scene's change count stands, so nothing is walked, compared
// or drawn.
void BM_DrawTypicalWindowNothingChanged(benchmark::State& state) {
    BuildWindow();
    RenderSystem::RenderFrame();
    for (auto _ : state) RenderSystem::RenderFrame();
}
BENCHMARK(BM_DrawTypicalWindowNothingChanged)->Unit(benchmark::kMicrosecond);

// A change that shows nowhere (a value set and set back): the list is made and compared, nothing
// is drawn. What every frame with a change pays before it draws.
void BM_DrawTypicalWindowWalkedNothingDrawn(benchmark::State& state) {
    BuildWindow();
    RenderSystem::RenderFrame();
    for (auto _ : state) {
        SceneChanges::Mark();
        RenderSystem::RenderFrame();
    }
}
BENCHMARK(BM_DrawTypicalWindowWalkedNothingDrawn)->Unit(benchmark::kMicrosecond);

// One text changing every frame (a countdown): it is rebuilt each time and only its box is
// drawn again.
void BM_DrawTypicalWindowOneTextChanging(benchmark::State& state) {
    BuildWindow();
    int n = 0;
    const uint64_t builds = TextRenderer::BuildCount();
    for (auto _ : state) {
        Texts()[1]->SetText("<b>" + std::to_string(n++) + "</b> 元");
        RenderSystem::RenderFrame();
    }
    state.counters["texts_rebuilt_per_frame"] =
        benchmark::Counter(static_cast<double>(TextRenderer::BuildCount() - builds),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawTypicalWindowOneTextChanging)->Unit(benchmark::kMillisecond);

}  // namespace
