/*
 * Fetches a sprite asynchronously and sets it on the object's image; loadImage is filled only when
 * a load completes, and m_loading keeps OnEnable from starting a second one meanwhile.
 */
#include "framework/ui/ImageLoadComponent.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/content/Assets.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework::UI {

void ImageLoadComponent::OnEnable() {
    Engine::Image* image = loadImage.Get();
    // Tests loadImage, which is null before the first completed load, and not the image component
    // itself.
    if (!m_loading && (image == nullptr || !image->GetSprite())) LoadImage();
}

Engine::Image* ImageLoadComponent::LoadImage() {
    Engine::Image* image = GetComponent<Engine::Image>();
    if (image == nullptr) {
        Log::Error(" Dont have Image!!!");
        return nullptr;
    }
    auto request =
        vaxo::Assets::LoadAssetAsync(FrameworkConstant::AssetPath::GetImageSprite("Temp", iconName),
                                     Engine::Sprite::StaticType());
    // Without a request m_loading stays false, so the next OnEnable can try again.
    if (!request) return loadImage.Get();
    m_loading = true;
    // Either object may be gone when the load completes, so the callback checks both; the request
    // is released in any case.
    Engine::Ref<ImageLoadComponent> self(this);
    Engine::Ref<Engine::Image> target(image);
    request->completed += [self, target](vaxo::AssetRequest& r) {
        if (Engine::Image* img = target.Get()) img->SetSprite(r.GetAsset<Engine::Sprite>());
        if (ImageLoadComponent* me = self.Get()) {
            me->loadImage = target;
            me->m_loading = false;
        }
        vaxo::Assets::UnloadAsset(r.shared_from_this());
    };
    return loadImage.Get();
}

void ImageLoadComponent::Serialize(Engine::Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("iconName", iconName);
}

}  // namespace Pellimorne::Framework::UI
