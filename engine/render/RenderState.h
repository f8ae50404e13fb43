#pragma once

// The render layer's state in the engine context (Context().render). Each part is defined, made
// and deleted by the file that uses it; a part that holds outside resources (the window, open
// fonts, pictures) releases them when it is deleted, so a context reset leaves nothing behind.

#include <memory>

namespace Engine {

struct RenderSystemState;
struct DisplayState;
struct TextureCacheState;
struct TextRendererState;
struct FontLibraryState;
struct SceneDrawerState;

// Deletes a part where its type is complete (each overload is defined in the part's own file).
struct RenderPartDelete {
    void operator()(RenderSystemState* p) const noexcept;
    void operator()(DisplayState* p) const noexcept;
    void operator()(TextureCacheState* p) const noexcept;
    void operator()(TextRendererState* p) const noexcept;
    void operator()(FontLibraryState* p) const noexcept;
    void operator()(SceneDrawerState* p) const noexcept;
};

template <class T>
using RenderPart = std::unique_ptr<T, RenderPartDelete>;

struct RenderState {
    RenderState() = default;
    // Stops the render system if it runs, while every part still exists; the parts then go in
    // the reverse of this order: what draws before the pictures, the pictures before the fonts,
    // and the display last.
    ~RenderState();
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;

    RenderPart<DisplayState> display;
    RenderPart<FontLibraryState> fonts;
    RenderPart<TextureCacheState> textures;
    RenderPart<TextRendererState> texts;
    RenderPart<SceneDrawerState> drawer;
    RenderPart<RenderSystemState> system;
    int eventHook = 0;  // the event pump's frame hook
};

// The current context's render state, and each part of it (made on first use).
RenderState& Render();

}  // namespace Engine
