#include "engine/render/RenderSystem.h"

#include <malloc.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/EngineContextState.h"
#include "engine/Player.h"
#include "engine/render/Display.h"
#include "engine/render/EventPump.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderState.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

struct OverlayEntry {
    int id;
    RenderSystem::Overlay draw;
    RenderSystem::BoundedOverlay bounded;  // set instead of draw for a bounded overlay
    std::function<bool()> unchanged;       // a bounded one would draw what it drew last
    Draw::Box last;                        // what a bounded one drew last
};

Draw::Box Union(const Draw::Box& a, const Draw::Box& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

struct RenderSystemState {
    bool running = false;
    int renderHook = 0;
    int nextOverlay = 1;
    std::vector<OverlayEntry> overlays;
    RenderSystem::SceneDraw sceneDraw;
    long frames = 0;
    bool pending = false;  // a frame ran that has not been drawn (off-screen only)
    bool everyFrame = false;
    bool invalid = true;
    std::vector<Draw::Box> damage;
    // What bounded overlays drew before they were removed: the scene is drawn again there.
    std::vector<Draw::Box> overlayDamage;
};

void RenderPartDelete::operator()(RenderSystemState* p) const noexcept {
    delete p;
}

RenderState::~RenderState() {
    if (system && system->running) RenderSystem::Stop();
}
ENGINE_CONTEXT_STATE(RenderState);

RenderState& Render() {
    return *Context().render;
}

namespace {

RenderSystemState& R() {
    RenderPart<RenderSystemState>& p = Render().system;
    if (!p) p.reset(new RenderSystemState());
    return *p;
}

}  // namespace

bool RenderSystem::Start(bool headless) {
    RenderSystemState& s = R();
    if (s.running) return true;
    // Pictures come and go in large blocks (text pictures, resized parts, textures handed over
    // to the renderer): given their own mappings, they go back to the system when dropped
    // instead of leaving holes in the heap that keep it large.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    if (!Display::Open(headless)) return false;
    EventPump::Install();
    // The UI lays its texts out with the fonts they are drawn with.
    TextMetrics::Set(
        [](const Font* font, int size, bool bold, bool, char32_t cp) -> float {
            TTF_Font* f = FontLibrary::GetForMeasure(font, size, bold);
            int advance = 0;
            if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), nullptr, nullptr, nullptr,
                                         nullptr, &advance) != 0)
                return size * (cp < 0x80 ? 0.5f : 1.0f);
            return static_cast<float>(advance);
        },
        [](const Font* font, int size) -> float {
            TTF_Font* f = FontLibrary::GetForMeasure(font, size, false);
            return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
        });
    // A window is drawn every frame. Off-screen nobody looks, so a frame is drawn only when its
    // pixels are read (a screenshot, the share poster); the caches still age every frame.
    s.renderHook = Player::AddHook(FramePhase::Render, [] {
        if (Display::IsWindowed() || R().everyFrame) {
            RenderFrame();
            return;
        }
        R().pending = true;
        TextRenderer::EndFrame();
        TextureCache::EndFrame();
    });
    s.running = true;
    return true;
}

void RenderSystem::Stop() {
    RenderSystemState& s = R();
    if (s.renderHook != 0) Player::RemoveHook(s.renderHook);
    s.renderHook = 0;
    EventPump::Uninstall();
    TextMetrics::Reset();
    SceneDrawer::Forget();
    s.damage.clear();
    s.invalid = true;
    s.everyFrame = false;
    s.pending = false;
    TextRenderer::Clear();
    TextureCache::Clear();
    FontLibrary::Clear();
    Display::Close();
    s.running = false;
}

bool RenderSystem::IsRunning() {
    return R().running;
}

void RenderSystem::SetDrawEveryFrame(bool everyFrame) {
    R().everyFrame = everyFrame;
}

void RenderSystem::EnsureDrawn() {
    if (R().running && R().pending) RenderFrame();
}

void RenderSystem::RenderFrame() {
    RenderSystemState& s = R();
    Draw::Target* frame = Display::Frame();
    if (!frame) return;
    s.pending = false;
    const bool resized = Display::SyncScreenSize();
    frame = Display::Frame();
    if (!frame) return;
    const Draw::Box screen{0, 0, frame->Width(), frame->Height()};
    bool unboundedOverlay = false;
    for (const OverlayEntry& o : s.overlays) unboundedOverlay |= !o.bounded;
    const bool whole = resized || s.invalid || s.sceneDraw || unboundedOverlay;
    s.invalid = false;
    Draw::Box changed;
    s.damage.clear();
    if (s.sceneDraw) {
        frame->ClearArea();
        frame->SetClip(nullptr);
        frame->Clear(Color(0, 0, 0, 1));
        s.sceneDraw(*frame);
        SceneDrawer::Forget();
        changed = screen;
        s.damage.push_back(screen);
    }
    // Under what each bounded overlay drew last the scene is drawn again, unless the overlay
    // would draw the same over a scene that did not change there.
    std::vector<Draw::Box> under = std::move(s.overlayDamage);
    s.overlayDamage.clear();
    std::vector<Draw::Box> kept;
    for (const OverlayEntry& o : s.overlays) {
        if (!o.bounded || o.last.Empty()) continue;
        if (!whole && o.unchanged && o.unchanged())
            kept.push_back(o.last);
        else
            under.push_back(o.last);
    }
    if (!s.sceneDraw) {
        changed = SceneDrawer::DrawChanges(*frame, whole, under, &kept);
        s.damage = SceneDrawer::LastDamage();
    } else {
        kept.clear();
    }
    // Overlays may remove themselves while drawing: run over a copy.
    const std::vector<OverlayEntry> overlays = s.overlays;
    for (const OverlayEntry& o : overlays) {
        frame->ClearArea();
        frame->SetClip(nullptr);
        if (o.bounded) {
            // Its pixels from last frame are still there, untouched.
            if (!o.last.Empty() && std::find(kept.begin(), kept.end(), o.last) != kept.end())
                continue;
            const Draw::Box drawn = o.bounded(*frame).Intersect(screen);
            for (OverlayEntry& entry : s.overlays)
                if (entry.id == o.id) entry.last = drawn;
            changed = Union(changed, drawn);
            continue;
        }
        o.draw(*frame);
        // What it drew is not in the list: the next frame starts whole.
        s.invalid = true;
    }
    frame->ClearArea();
    frame->SetClip(nullptr);
    Display::Present(changed);
    TextRenderer::EndFrame();
    TextureCache::EndFrame();
    ++s.frames;
}

void RenderSystem::Invalidate() {
    R().invalid = true;
}

std::vector<Draw::Box> RenderSystem::LastDamage() {
    return R().damage;
}

int RenderSystem::AddOverlay(Overlay overlay) {
    RenderSystemState& s = R();
    const int id = s.nextOverlay++;
    s.overlays.push_back({id, std::move(overlay), nullptr, nullptr, {}});
    return id;
}

int RenderSystem::AddBoundedOverlay(BoundedOverlay overlay, std::function<bool()> unchanged) {
    RenderSystemState& s = R();
    const int id = s.nextOverlay++;
    s.overlays.push_back({id, nullptr, std::move(overlay), std::move(unchanged), {}});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    RenderSystemState& s = R();
    for (const OverlayEntry& o : s.overlays)
        if (o.id == id && !o.last.Empty()) s.overlayDamage.push_back(o.last);
    std::erase_if(s.overlays, [id](const OverlayEntry& o) { return o.id == id; });
}

void RenderSystem::SetSceneDraw(SceneDraw draw) {
    R().sceneDraw = std::move(draw);
}

long RenderSystem::FramesDrawn() {
    return R().frames;
}

}  // namespace Engine
