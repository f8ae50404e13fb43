/*
 * Manages a texture's pixel storage, builds sprites, and turns asset references into assets and
 * back through a resolver held in the engine context.
 */
#include "engine/Asset.h"

#include "engine/EngineContextState.h"
#include "engine/GameObject.h"

namespace Engine {

Asset::~Asset() = default;

void Texture2D::KeepDrawCopyOnly(std::shared_ptr<void> copy) {
    m_drawCopy = std::move(copy);
    // Swapping with a temporary frees the memory, which clear() need not do. Width, height and
    // version stay, so the size no longer tells how many pixels are held.
    std::vector<uint8_t>().swap(m_pixels);
}

Texture2D::Texture2D(int width, int height) {
    Resize(width, height);
}

// Negative sides become 0 and all pixels become zero: 2x3 gives 24 bytes. The old draw copy is
// dropped because it shows the previous pixels.
void Texture2D::Resize(int width, int height) {
    m_width = width < 0 ? 0 : width;
    m_height = height < 0 ? 0 : height;
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
    m_drawCopy.reset();
    Touch();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

// Defined here because destroying the root needs the complete GameObject type, which the header
// only declares.
GameObjectAsset::GameObjectAsset() = default;
GameObjectAsset::~GameObjectAsset() = default;

struct AssetResolverState {
    AssetResolver::Resolve resolve;
};
ENGINE_CONTEXT_STATE(AssetResolverState);

namespace {
AssetResolver::Resolve& Current() {
    return Context().assetResolver->resolve;
}
}  // namespace

void AssetResolver::Set(Resolve resolver) {
    Current() = std::move(resolver);
}

std::shared_ptr<Asset> AssetResolver::Find(const std::string& reference, const TypeInfo& wanted) {
    // Calling an empty std::function would throw, so a missing resolver gives null.
    if (!Current() || reference.empty()) return nullptr;
    return Current()(reference, wanted);
}

std::string AssetResolver::ReferenceOf(const Asset& asset) {
    if (const auto* s = dynamic_cast<const Sprite*>(&asset)) {
        if (s->texture && !s->texture->Path().empty() && s->texture->Path() != asset.Path())
            return s->texture->Path() + "#" + asset.Name();
        // A sprite sharing its texture's path "A.png" and named "Icon" is written "A.png#Icon"; a
        // path already holding "#" gets no second suffix.
        if (!asset.Path().empty() && !asset.Name().empty() &&
            asset.Path().find('#') == std::string::npos && s->texture &&
            s->texture->Path() == asset.Path())
            return asset.Path() + "#" + asset.Name();
    }
    return asset.Path();
}

}  // namespace Engine
