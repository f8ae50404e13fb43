/*
 * Downloads a picture, decodes it and shows it on an image, as a routine that gives way while the
 * transfer runs. Each load takes a number and records it under its image before the request is
 * sent; after decoding, that record decides whether the result may still be shown. The records and
 * the counter are shared by all loads without a lock, so loads must run on one thread.
 */
#include "app/cash/CashMgrImageLoad.h"

#include "app/cash/CashMgr.h"

#include <map>
#include <memory>

#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"

namespace Pellimorne::AppComponent {

namespace {

// The latest load of each image, by the image's instance id; a load is one number, never reused.
std::map<uint64_t, uint64_t>& Latest() {
    static std::map<uint64_t, uint64_t> latest;
    return latest;
}
uint64_t g_loads = 0;

}  // namespace

Engine::Routine ImageLoad::Load(std::string url, std::function<void()> acitonA,
                                Engine::Image* avatar) {
    if (avatar == nullptr) co_return;
    const Engine::Ref<Engine::Image> target(avatar);
    const uint64_t imageId = avatar->InstanceId();
    const uint64_t load = ++g_loads;
    Latest()[imageId] = load;
    // Forgets this load's entry when it is still the image's latest, whatever way it ends.
    struct Forget {
        uint64_t imageId, load;
        // Erasing without comparing numbers would drop the record of a newer load, whose picture
        // would then be refused.
        ~Forget() {
            auto it = Latest().find(imageId);
            if (it != Latest().end() && it->second == load) Latest().erase(it);
        }
    } forget{imageId, load};

    auto request = Engine::WebRequest::Get(url);
    // The address came from a server: only a web address, and no endless body.
    request->SetFromServer(true);
    request->SetTimeout(30);
    auto body = std::make_shared<std::string>();
    auto tooLarge = std::make_shared<bool>(false);
    // The callback shares ownership of both values, so they outlive the routine's frame if it is
    // destroyed mid-transfer.
    request->OnChunk([body, tooLarge](std::string_view chunk) {
        if (body->size() + chunk.size() > kMaxBytes) {
            *tooLarge = true;
            return false;
        }
        body->append(chunk);
        return true;
    });
    request->Send();
    co_await Engine::WaitFor(request);
    // Tested before the result, so an oversized body gets its own message however the stopped
    // request reports itself.
    if (*tooLarge) {
        Engine::Debug::LogWarning("picture refused: more than " + std::to_string(kMaxBytes) +
                                  " bytes from " + url);
        co_return;
    }
    if (request->GetResult() != Engine::WebRequest::Result::Success) {
        Engine::Debug::LogWarning("picture download failed: " + url + ": " + request->Error());
        co_return;
    }
    std::string error;
    std::shared_ptr<Engine::Texture2D> texture =
        Engine::ImageDecoder::Decode(*body, &error, kMaxSide);
    if (texture == nullptr) {
        Engine::Debug::LogWarning("picture refused: " + url + ": " + error);
        co_return;
    }
    Engine::Image* image = target.Get();
    auto it = Latest().find(imageId);
    // With loads 1 and 2 on one image, a late 1 finds either 2 recorded or, once 2 has ended, no
    // entry; both drop it.
    if (image == nullptr || it == Latest().end() || it->second != load) co_return;
    const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height())};
    // The rectangle is computed beforehand because the texture pointer is moved from here.
    image->SetSprite(Engine::Sprite::Create(std::move(texture), whole, {0, 0}));
    if (acitonA) acitonA();
}

Engine::Routine CashMgr::LoadImage_Sprite(std::string url, Action acitonA, Engine::Image* avatar) {
    return ImageLoad::Load(std::move(url), std::move(acitonA), avatar);
}

}  // namespace Pellimorne::AppComponent
