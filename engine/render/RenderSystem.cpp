#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <vector>

#include "engine/Player.h"
#include "engine/render/Display.h"
#include "engine/render/EventPump.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

namespace Engine {

namespace {

struct OverlayEntry {
    int id;
    RenderSystem::Overlay draw;
};

struct SystemState {
    bool running = false;
    int renderHook = 0;
    int nextOverlay = 1;
    std::vector<OverlayEntry> overlays;
    RenderSystem::SceneDraw sceneDraw;
    long frames = 0;
};

SystemState& R() {
    static SystemState& r = *new SystemState();
    return r;
}

}  // namespace

bool RenderSystem::Start(bool headless) {
    SystemState& s = R();
    if (s.running) return true;
    if (!Display::Open(headless)) return false;
    EventPump::Install();
    s.renderHook = Player::AddHook(FramePhase::Render, [] { RenderFrame(); });
    s.running = true;
    return true;
}

void RenderSystem::Stop() {
    SystemState& s = R();
    if (s.renderHook != 0) Player::RemoveHook(s.renderHook);
    s.renderHook = 0;
    EventPump::Uninstall();
    TextRenderer::Clear();
    TextureCache::Clear();
    FontLibrary::Clear();
    Display::Close();
    s.running = false;
}

bool RenderSystem::IsRunning() {
    return R().running;
}

void RenderSystem::RenderFrame() {
    SystemState& s = R();
    SDL_Renderer* r = Display::Renderer();
    if (!r) return;
    Display::SyncScreenSize();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (s.sceneDraw)
        s.sceneDraw(r);
    else
        SceneDrawer::Draw(r);
    // Overlays may remove themselves while drawing: run over a copy.
    const std::vector<OverlayEntry> overlays = s.overlays;
    for (const OverlayEntry& o : overlays) {
        SDL_RenderSetClipRect(r, nullptr);
        o.draw(r);
    }
    SDL_RenderSetClipRect(r, nullptr);
    Display::Present();
    TextRenderer::EndFrame();
    TextureCache::EndFrame();
    ++s.frames;
}

int RenderSystem::AddOverlay(Overlay overlay) {
    SystemState& s = R();
    const int id = s.nextOverlay++;
    s.overlays.push_back({id, std::move(overlay)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(R().overlays, [id](const OverlayEntry& o) { return o.id == id; });
}

void RenderSystem::SetSceneDraw(SceneDraw draw) {
    R().sceneDraw = std::move(draw);
}

long RenderSystem::FramesDrawn() {
    return R().frames;
}

}  // namespace Engine
