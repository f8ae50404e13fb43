/*
 * Shows the guide's tips and pointing hands and passes a press on either skip button to
 * GuideSystem. Opening the window looks up the centre tip, binds the buttons and starts an endless
 * movement on each hand's picture; closing it has to stop that movement again. The tip methods can
 * be called for each step in between and switch the text nodes on or off as needed.
 */
#include "app/play/GuideWindow.h"

#include "app/play/GuideSystem.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Pellimorne::App {

namespace {
// The hands nudge towards what they point at and back.
constexpr float kBobDistance = 22;
// The time for one way; there and back takes 0.9 s.
constexpr float kBobSeconds = 0.45f;
}  // namespace

void GuideWindow::OnInit() {
    GuideWindowBase::OnInit();
}

void GuideWindow::OnOpenUI() {
    m_MidTips = GetGameObject("MidTips");
    mt_Text_midTip = GetText("Text_midTip");
    // Bound at every open: closing the window removes its listeners.
    if (_skipBtn.Get() != nullptr)
        AddOnClickListener(_skipBtn.Get(), ClickHandler(this, &GuideWindow::OnSkipClicked));
    if (_skipBtn2.Get() != nullptr)
        AddOnClickListener(_skipBtn2.Get(), ClickHandler(this, &GuideWindow::OnSkipClicked));
    StartHandBob();
}

// The tweens loop without end, so they have to be killed here or they would go on moving the
// pictures of a closed window.
void GuideWindow::OnClose() {
    for (const char* hand : {"Hand2LeftTop", "Hand2RTop"}) {
        if (!HaveObject(hand)) continue;
        Engine::GameObject* go = GetGameObject(hand);
        for (const auto& child : go->Children()) Engine::Tweens::Kill(child->GetTransform());
    }
}

void GuideWindow::StartHandBob() {
    // Each hand's picture is its first child; the node itself is placed by the guide.
    const struct {
        const char* name;
        // The direction of the nudge, with y upwards: {-1, 1} is up and to the left.
        Engine::Vector2 toward;
    } hands[] = {{"Hand2LeftTop", {-1, 1}}, {"Hand2RTop", {1, 1}}};
    for (const auto& hand : hands) {
        if (!HaveObject(hand.name)) continue;
        Engine::GameObject* go = GetGameObject(hand.name);
        if (go->Children().empty()) continue;
        auto* picture =
            dynamic_cast<Engine::RectTransform*>(go->Children().front()->GetTransform());
        if (picture == nullptr) continue;
        // Killing the old tween and going back to zero lets the window open again without two
        // tweens on one picture or a start from a half-moved position.
        Engine::Tweens::Kill(picture);
        picture->SetAnchoredPosition({0, 0});
        // 0.7071 is about 1/√2, so the diagonal move keeps its length: 22 becomes about 15.6 on
        // each axis, and together these make 22 again.
        const float d = kBobDistance * 0.7071f;
        Engine::Tweens::AnchorPos(picture, {hand.toward.x * d, hand.toward.y * d}, kBobSeconds)
            ->SetEase(Engine::Ease::InOutSine)
            ->SetLoops(-1, Engine::LoopType::Yoyo)
            ->SetTarget(picture);
    }
}

// Empty content hides the box and leaves its text and position as they were. Only x and y of the
// position are used.
void GuideWindow::ShowDefaultTips(const std::string& content, Engine::Vector3 pos) {
    if (Engine::GameObject* tips = m_TipTransfrom.Get()) {
        if (content.empty()) {
            tips->SetActive(false);
        } else {
            tips->SetActive(true);
            if (Engine::Text* text = m_TipText.Get()) text->SetText(content);
            if (auto* rt = dynamic_cast<Engine::RectTransform*>(tips->GetTransform()))
                rt->SetAnchoredPosition({pos.x, pos.y});
        }
    }
    // Hidden in both cases, so a centre tip from an earlier step does not stay on screen.
    if (Engine::Text* mid = mt_Text_midTip.Get()) mid->GetGameObject()->SetActive(false);
}

// Pairs names and contents by index. Empty names are passed over silently and unknown ones are
// logged, and the rest are still shown.
void GuideWindow::ShowCustomTips(const std::vector<std::optional<std::string>>& textObjects,
                                 const std::vector<std::optional<std::string>>& textContents) {
    for (size_t i = 0; i < textObjects.size(); ++i) {
        if (!textObjects[i] || textObjects[i]->empty()) continue;
        if (!HaveObject(*textObjects[i])) {
            Framework::Log::Error("ShowCustomTips: no text node ->" + *textObjects[i] + "<-");
            continue;
        }
        Engine::Text* text = GetText(*textObjects[i]);
        if (text == nullptr) continue;
        m_customTxtList.emplace_back(text);
        // A missing content blanks the node: with three names and two contents, the third node is
        // shown empty.
        text->SetText(i < textContents.size() && textContents[i] ? *textContents[i] : "");
        // A node under an inactive parent stays invisible, so the direct parent is switched on
        // too.
        if (Engine::GameObject* parent = text->GetGameObject()->Parent()) parent->SetActive(true);
        text->GetGameObject()->SetActive(true);
    }
}

void GuideWindow::HideSkipBtn() {
    if (Engine::Button* b = _skipBtn.Get()) b->GetGameObject()->SetActive(false);
    if (Engine::Button* b = _skipBtn2.Get()) b->GetGameObject()->SetActive(false);
}

void GuideWindow::ShowSkipBtn() {
    if (Engine::Button* b = _skipBtn.Get()) b->GetGameObject()->SetActive(true);
    if (Engine::Button* b = _skipBtn2.Get()) b->GetGameObject()->SetActive(true);
}

void GuideWindow::OnSkipClicked(InputUIOnClickEvent*) {
    GuideSystem::Instance()->ForbidGoToSomeGuide(GuideSystem::kSkipToGuide);
}

void GuideWindow::Serialize(Engine::Archive& ar) {
    // The base's fields come first; the two keys below must match the stored names, or the buttons
    // stay null and OnOpenUI binds nothing.
    GuideWindowBase::Serialize(ar);
    ar.Value("_skipBtn", _skipBtn);
    ar.Value("_skipBtn2", _skipBtn2);
}

}  // namespace Pellimorne::App
