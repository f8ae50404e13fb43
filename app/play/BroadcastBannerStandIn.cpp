/*
 * Scrolls a list of lines through one text node of a window. ShowOneX finds the text and packs the
 * lines and options into a shared Marquee; ShowNext puts up a line and starts a tween whose
 * completion calls ShowNext again. Between lines the state lives on through the shared pointer
 * held by that completion callback. The chain ends when the text reference yields null or a list
 * that does not loop is through.
 */
#include "app/play/BroadcastBannerStandIn.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIBase.h"

namespace Pellimorne::App {

namespace {

struct Marquee {
    std::vector<std::string> lines;
    float seconds = 10;
    bool loop = true;
    size_t next = 0;
    Engine::Ref<Engine::Text> text;
};

void ShowNext(const std::shared_ptr<Marquee>& m) {
    Engine::Text* text = m->text.Get();
    if (text == nullptr || m->lines.empty()) return;
    // With two lines, next is 2 after the second one; looping restarts at 0, otherwise the chain
    // stops here.
    if (m->next >= m->lines.size()) {
        if (!m->loop) return;
        m->next = 0;
    }
    text->SetText(m->lines[m->next++]);
    auto* rect = dynamic_cast<Engine::RectTransform*>(text->GetTransform());
    if (rect == nullptr) return;
    auto* parent = dynamic_cast<Engine::RectTransform*>(rect->Parent());
    const float lane = parent != nullptr ? parent->GetRect().width : 1080.0f;
    // Measured after SetText, so that it is the width of the new line.
    const float width = text->PreferredWidth();
    rect->SetSizeDelta({width, rect->SizeDelta().y});
    // From just past the right edge until the line has left on the left.
    rect->SetAnchoredPosition({lane / 2 + width / 2, rect->AnchoredPosition().y});
    Engine::Tweens::Kill(rect);
    Engine::Tweens::AnchorPosX(rect, -lane / 2 - width / 2, m->seconds)
        ->SetEase(Engine::Ease::Linear)
        ->OnComplete([m] { ShowNext(m); });
}

}  // namespace

void BroadcastBannerStandIn::ShowOneX(std::vector<std::string> lines, float seconds, bool loop,
                                      Framework::UI::UIBase* window) {
    if (window == nullptr || lines.empty()) return;
    Engine::Transform* node = window->GetGameObject()->GetTransform()->Find("root/Txt_Marquee");
    if (node == nullptr) {
        for (Engine::Transform* t :
             window->GetGameObject()->GetComponentsInChildren<Engine::Transform>(true))
            if (t->GetGameObject()->Name() == "Txt_Marquee") node = t;
    }
    auto* text = node != nullptr ? node->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) return;
    auto m = std::make_shared<Marquee>();
    m->lines = std::move(lines);
    m->seconds = seconds;
    m->loop = loop;
    m->text = text;
    ShowNext(m);
}

}  // namespace Pellimorne::App
