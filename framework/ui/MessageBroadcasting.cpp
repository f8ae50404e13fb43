/*
 * Shows strips of text lines from a pool of reusable banners. The public show calls meet in one
 * routine that closes the last shown banner, then takes the front of the hidden list or builds a
 * new one; Init starts the animation and, unless a scrolling mode loops, a timer. When the timer
 * fires, Close starts the hide, and the end of the hide moves the banner from the shown to the
 * hidden list. The callbacks of tweens and hides carry the generation of their run, so one left
 * from an earlier run does nothing.
 */
#include "framework/ui/MessageBroadcasting.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"
#include "framework/core/ITimerManager.h"
#include "framework/core/Log.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

bool Holds(const std::vector<MessageBroadcasting*>& list, const MessageBroadcasting* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

void Erase(std::vector<MessageBroadcasting*>& list, const MessageBroadcasting* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Stops the tween where it is, without its completion step, so a scroll chain ends here. Clearing
// the pointer makes a second call harmless.
void KillTween(Engine::TweenPtr& tween) {
    if (tween) tween->Kill(false);
    tween = nullptr;
}

// The per-window parent: a rectangle stretched over the window's "root", made once per window.
Engine::Transform* WindowRoot(UIBase* uibase) {
    // A window without a "root" node serves as the parent itself.
    Engine::Transform* windowRoot = uibase->GetTransform()->Find("root");
    if (windowRoot == nullptr) windowRoot = uibase->GetTransform();
    // Only direct children are searched. Finding the holder by name is what keeps a second show in
    // the same window from adding another one.
    for (int i = 0; i < windowRoot->ChildCount(); ++i) {
        Engine::Transform* child = windowRoot->GetChild(i);
        if (child->GetGameObject()->Name() == MessageBroadcasting::kRootName) return child;
    }
    Engine::GameObject* go = Engine::GameObject::Create(MessageBroadcasting::kRootName, windowRoot);
    // The layout below needs a RectTransform, so the transform of the new object is replaced
    // first.
    auto* rect = static_cast<Engine::RectTransform*>(
        go->ReplaceTransform(std::make_unique<Engine::RectTransform>()));
    rect->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->SetLocalPosition(Engine::Vector3::Zero());
    rect->SetLocalScale(Engine::Vector3::One());
    return rect;
}

}  // namespace

// Holds plain pointers to banners owned by All(), in the order they were shown; a banner stays
// listed until its hide has ended. The vector is allocated once and not freed, so no destructor at
// exit can take it from a late caller.
std::vector<MessageBroadcasting*>& MessageBroadcasting::_showed() {
    static auto& list = *new std::vector<MessageBroadcasting*>();
    return list;
}

// Banners ready for reuse. Show takes from the front and OnRealClose adds at the back, so the one
// that has waited longest goes first.
std::vector<MessageBroadcasting*>& MessageBroadcasting::_hidden() {
    static auto& list = *new std::vector<MessageBroadcasting*>();
    return list;
}

// Owns the banners. Erasing an entry frees the object, so its pointers must leave the shown and
// hidden lists as well.
std::vector<std::unique_ptr<MessageBroadcasting>>& MessageBroadcasting::All() {
    static auto& list = *new std::vector<std::unique_ptr<MessageBroadcasting>>();
    return list;
}

Engine::Transform* MessageBroadcasting::PoolRoot() {
    static Engine::Ref<Engine::Transform> s_poolRoot;
    // The reference tests false again when the root has been destroyed, so the next caller gets a
    // new one.
    if (!s_poolRoot) s_poolRoot = PopupTemplate::MakePoolRoot(kRootName);
    return s_poolRoot.Get();
}

Engine::Text* MessageBroadcasting::Content1() const {
    return _content1.Get();
}
Engine::Text* MessageBroadcasting::Content1_1() const {
    return _content1_1.Get();
}
Engine::Text* MessageBroadcasting::Content2() const {
    return _content2.Get();
}
Engine::RectTransform* MessageBroadcasting::Item1() const {
    return _item1.Get();
}
Engine::RectTransform* MessageBroadcasting::Item2() const {
    return _item2.Get();
}
Engine::CanvasGroup* MessageBroadcasting::ContentGroup() const {
    return _contentTrans.Get();
}
Engine::Canvas* MessageBroadcasting::RootCanvas() const {
    return _canvas.Get();
}

MessageBroadcasting* MessageBroadcasting::ShowOne(const std::string& content, float showTime,
                                                  UIBase* uibase, Completed completed) {
    return Show(MessageBroadcastingType::model_1, {content}, showTime, false, uibase,
                std::move(completed));
}

MessageBroadcasting* MessageBroadcasting::ShowTwo(const std::vector<std::string>& contents,
                                                  float showTime, bool loop, UIBase* uibase,
                                                  Completed completed) {
    return Show(MessageBroadcastingType::model_2, contents, showTime, loop, uibase,
                std::move(completed));
}

MessageBroadcasting* MessageBroadcasting::ShowOneX(const std::vector<std::string>& contents,
                                                   float showTime, bool loop, UIBase* uibase,
                                                   Completed completed) {
    return Show(MessageBroadcastingType::model_3, contents, showTime, loop, uibase,
                std::move(completed));
}

void MessageBroadcasting::ForgetDestroyed() {
    auto& all = All();
    for (auto it = all.begin(); it != all.end();) {
        MessageBroadcasting* b = it->get();
        // An object that was set and is gone now was destroyed from outside, for instance with its
        // window. Asking WasSet keeps a banner that has had no object yet from being taken for one
        // of these.
        if (b->m_gameObject.WasSet() && !b->m_gameObject) {
            // Timer and tweens hold the pointer to the banner, so they are stopped before the
            // erase below frees it. Its completion callback is dropped without being called.
            b->StopTimerAndTweens();
            KillTween(b->m_fade);
            Erase(_showed(), b);
            Erase(_hidden(), b);
            it = all.erase(it);
        } else {
            ++it;
        }
    }
}

MessageBroadcasting* MessageBroadcasting::Show(MessageBroadcastingType type,
                                               const std::vector<std::string>& contents,
                                               float showTime, bool loop, UIBase* uibase,
                                               Completed completed) {
    // Every mode indexes its lines; with none there is nothing to show.
    if (contents.empty()) {
        Log::Error("MessageBroadcasting: no line to show");
        return nullptr;
    }
    // Comes before the lists are read, or the banner closed or reused below could be one whose
    // object is gone.
    ForgetDestroyed();
    auto& showed = _showed();
    // Runs the old banner's callback before the new one is set up. With a view the old banner
    // stays in the shown list while it hides, so the pool may still be empty and a second object
    // is built; a content fade already running is finished at once, which makes that banner
    // available right below.
    if (!showed.empty()) showed.back()->Close(true);
    auto& hidden = _hidden();
    if (hidden.empty()) {
        // The constructor is private, so std::make_unique could not call it.
        std::unique_ptr<MessageBroadcasting> banner(new MessageBroadcasting());
        banner->Construct(type, contents, showTime, loop, uibase, std::move(completed));
        // Construct returns before Init when the template fails, so the banner is in no list yet
        // and can be freed here without leaving a pointer behind.
        if (!banner->m_gameObject) return nullptr;
        MessageBroadcasting* raw = banner.get();
        All().push_back(std::move(banner));
        return raw;
    }
    MessageBroadcasting* banner = hidden.front();
    hidden.erase(hidden.begin());
    // The callback, time, type and loop flag have to be in place before Init, which starts the run
    // from them.
    banner->m_completed = std::move(completed);
    banner->_showTime = showTime;
    banner->_messageBroadcastingType = type;
    banner->_loop = loop;
    banner->Place(uibase);
    banner->Init(contents);
    if (Engine::GameObject* go = banner->m_gameObject.Get()) go->SetActive(true);
    return banner;
}

// Also needed on reuse, as the banner may last have sat in another window or under the pool root.
// Inside a window its position and scale are reset to fit the holder.
void MessageBroadcasting::Place(UIBase* uibase) {
    Engine::GameObject* go = m_gameObject.Get();
    if (go == nullptr) return;
    if (uibase == nullptr) {
        go->GetTransform()->SetParent(PoolRoot(), false);
        return;
    }
    go->GetTransform()->SetParent(WindowRoot(uibase), false);
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(go->GetTransform()))
        rect->SetAnchoredPosition({0, 0});
    go->GetTransform()->SetLocalScale(Engine::Vector3::One());
}

// Leaves m_gameObject unset when the template cannot be made, which Show reads as failure. The
// start places of the content and both items are saved before Init, because the tweens started
// there move the items and each later run begins from the saved values.
void MessageBroadcasting::Construct(MessageBroadcastingType type,
                                    const std::vector<std::string>& contents, float showTime,
                                    bool loop, UIBase* uibase, Completed completed) {
    _visible = true;
    _messageBroadcastingType = type;
    _showTime = showTime;
    _loop = loop;
    Engine::Transform* parent = uibase != nullptr ? WindowRoot(uibase) : PoolRoot();
    Engine::GameObject* go =
        PopupTemplate::Instantiate(kTemplateName, parent, /*useOverride=*/false);
    if (go == nullptr) return;
    m_gameObject = go;
    Place(uibase);
    PopupTemplate nodes(go, kTemplateName);
    _item1 = nodes.Find<Engine::RectTransform>("root/Content/Item1");
    _content1 = nodes.Find<Engine::Text>("root/Content/Item1/Text");
    _content1_1 = nodes.Find<Engine::Text>("root/Content/Item1/Text2");
    _item2 = nodes.Find<Engine::RectTransform>("root/Content/Item2");
    _content2 = nodes.Find<Engine::Text>("root/Content/Item2/Text");
    _contentTrans = nodes.Find<Engine::CanvasGroup>("root/Content");
    // Decides how the banner hides: through this view when there is one, otherwise by fading the
    // content group.
    _rootView = nodes.Find<Engine::UIView>("root", /*optional=*/true);
    _canvas = go->GetComponent<Engine::Canvas>();
    if (Engine::CanvasGroup* group = _contentTrans.Get())
        _contentInitLocalPos = group->GetTransform()->LocalPosition();
    if (Engine::RectTransform* item = _item1.Get()) m_item1InitPos = item->AnchoredPosition();
    if (Engine::RectTransform* item = _item2.Get()) m_item2InitPos = item->AnchoredPosition();
    m_completed = std::move(completed);
    Init(contents);
}

// Starts a run, for new and reused banners alike. The generation goes up first, so a callback
// still pending from the run before finds a different number and returns.
void MessageBroadcasting::Init(const std::vector<std::string>& contents) {
    ++m_generation;
    m_hiding = false;
    StopTimerAndTweens();
    // At least one line is kept, because the code below reads m_lines[0] and the scroll steps
    // divide by the number of lines.
    m_lines = contents.empty() ? std::vector<std::string>{""} : contents;
    auto& showed = _showed();
    // Counted before this banner joins the list: alone it gets order 1, and with another one still
    // hiding it gets 2 and is drawn above it.
    if (Engine::Canvas* canvas = _canvas.Get())
        canvas->SetSortingOrder(static_cast<int>(showed.size()) + 1);
    if (Engine::Text* text = _content1.Get()) text->SetText(m_lines[0]);
    if (Engine::Text* text = _content2.Get()) text->SetText(m_lines.size() > 1 ? m_lines[1] : "");
    showed.push_back(this);
    _visible = true;
    if (Engine::CanvasGroup* group = _contentTrans.Get()) {
        group->GetTransform()->SetLocalPosition(_contentInitLocalPos);
        group->SetAlpha(1);
    }
    // A reused banner starts from the template's places, not where its last scroll stopped.
    if (Engine::RectTransform* item = _item1.Get()) item->SetAnchoredPosition(m_item1InitPos);
    if (Engine::RectTransform* item = _item2.Get()) item->SetAnchoredPosition(m_item2InitPos);
    if (Engine::GameObject* go = m_gameObject.Get()) go->SetActive(true);
    // The scrolling modes do not animate the view in, but after a hide it must be shown again or
    // a reused banner would scroll unseen.
    if (_messageBroadcastingType != MessageBroadcastingType::model_1) {
        if (Engine::UIView* view = _rootView.Get()) {
            view->SetHideFinishedAction(nullptr);
            if (!view->IsVisible()) view->Show(true);
        }
    }
    // A looping roll or marquee returns without a timer and runs until another show, CloseAll or
    // Dispose ends it. The single line does not look at the loop flag.
    switch (_messageBroadcastingType) {
        case MessageBroadcastingType::model_2:
            Move(_item1.Get(), 0);
            Move(_item2.Get(), 1);
            if (_loop) return;
            break;
        case MessageBroadcastingType::model_3:
            MoveX(_item1.Get(), 0);
            if (_loop) return;
            break;
        case MessageBroadcastingType::model_1:
            if (Engine::UIView* view = _rootView.Get()) {
                view->SetHideFinishedAction(nullptr);
                // Hidden at once first, so that the Show after it has something to animate even if
                // the view was already visible.
                view->Hide(true);
                view->Show();
            }
            break;
    }
    // One showTime for each line: three lines of 10 seconds close after 30. The timer follows the
    // time scale, so at scale 0 it waits.
    if (Timer::ITimerManager* timers = UIManager::TimerMgr())
        _timerId = timers->Post2Scale(Timer::TimerCallback(this, &MessageBroadcasting::HandleEvent),
                                      _showTime * static_cast<float>(m_lines.size()));
}

Engine::TweenPtr& MessageBroadcasting::SlotOf(const Engine::RectTransform* item) {
    return item == _item2.Get() ? m_itemTweens[1] : m_itemTweens[0];
}

// An item alternates between two legs, chosen by its height: from below the lane up to 0, then
// from 0 up by _contentHeight. After the second leg it jumps back below with a new line. The
// completion of each leg calls Move again, so the chain goes on until its tween is killed or the
// generation changes.
void MessageBroadcasting::Move(Engine::RectTransform* item, int32_t index) {
    if (item == nullptr) return;
    const uint32_t generation = m_generation;
    Engine::Ref<Engine::RectTransform> ref(item);
    Engine::TweenPtr& slot = SlotOf(item);
    if (item->AnchoredPosition().y < 0) {
        slot = Engine::Tweens::AnchorPosY(item, 0, _showTime);
        slot->OnComplete([this, generation, ref, index] {
            Engine::RectTransform* it = ref.Get();
            if (generation != m_generation || it == nullptr) return;
            // Set to exactly 0, since a remainder just below 0 would choose the rising leg again.
            it->SetAnchoredPosition({0, 0});
            Move(it, index);
        });
    } else {
        slot = Engine::Tweens::AnchorPosY(item, _contentHeight, _showTime);
        slot->OnComplete([this, generation, ref, index] {
            Engine::RectTransform* it = ref.Get();
            if (generation != m_generation || it == nullptr) return;
            it->SetAnchoredPosition({0, -_contentHeight});
            // Two items share the lines, so each skips ahead by two. With three lines the first
            // item shows 0, 2, 1 and the second 1, 0, 2, which reads 0, 1, 2, 0 in the lane; with
            // two lines each item keeps its own.
            const int32_t next = (index + 2) % static_cast<int32_t>(m_lines.size());
            Engine::Text* text = it == _item2.Get() ? _content2.Get() : _content1.Get();
            if (text != nullptr) text->SetText(m_lines[next]);
            Move(it, next);
        });
    }
    _tweener = slot;
}

void MessageBroadcasting::MoveX(Engine::RectTransform* item, int32_t index) {
    if (item == nullptr) return;
    const int32_t count = static_cast<int32_t>(m_lines.size());
    const int32_t next = (index + 1) % count;
    if (Engine::Text* text = _content1.Get()) text->SetText(m_lines[index]);
    if (Engine::Text* text = _content1_1.Get()) text->SetText(m_lines[next]);
    const uint32_t generation = m_generation;
    Engine::Ref<Engine::RectTransform> ref(item);
    Engine::TweenPtr& slot = SlotOf(item);
    slot = Engine::Tweens::AnchorPosX(item, kMarqueeTravel, _showTime);
    slot->SetEase(Engine::Ease::Linear);
    slot->OnComplete([this, generation, ref, next] {
        Engine::RectTransform* it = ref.Get();
        if (generation != m_generation || it == nullptr) return;
        // Back to the start before the next leg; from the end position the tween would have no way
        // left to go.
        it->SetAnchoredPosition({0, 0});
        MoveX(it, next);
    });
    _tweener = slot;
}

void MessageBroadcasting::HandleEvent(int32_t) {
    // This timer has fired, so its id is cleared before Close, which would otherwise cancel it.
    _timerId = -1;
    Close(false);
}

// Leaves m_fade alone, so a fade begun by Hide goes on after Close and can still file the banner.
void MessageBroadcasting::StopTimerAndTweens() {
    KillTween(m_itemTweens[0]);
    KillTween(m_itemTweens[1]);
    KillTween(_tweener);
    if (_timerId != -1) {
        if (Timer::ITimerManager* timers = UIManager::TimerMgr()) timers->Cancel(_timerId);
        _timerId = -1;
    }
}

// With forbid, which Show passes for a banner being replaced, the content turns invisible at once
// while the hide runs on to file it. The callback runs when the hide has begun, not when it ends.
void MessageBroadcasting::Close(bool forbid) {
    if (forbid) {
        if (Engine::CanvasGroup* group = _contentTrans.Get()) group->SetAlpha(0);
    }
    // Read before Hide, which sets both values; afterwards a fade started just now would look like
    // an old one.
    const bool wasFading = m_hiding && m_fade;
    Hide();
    // Replaced while it fades: it vanishes now instead of fading on under the new banner.
    if (forbid && wasFading && m_fade) {
        // Completing the fade runs FinishHide, which clears m_fade, so this copy keeps the tween
        // alive during the call.
        Engine::TweenPtr fade = m_fade;
        fade->Kill(true);
    }
    StopTimerAndTweens();
    if (m_completed) {
        // Taken out of the member before the call, so a callback that shows or closes banners
        // cannot run it a second time.
        Completed callback = std::move(m_completed);
        m_completed = nullptr;
        callback();
    }
}

void MessageBroadcasting::FinishHide(uint32_t generation, bool resetAlpha) {
    // A hide begun before the banner was reused must not switch off the new run.
    if (generation != m_generation) return;
    m_fade = nullptr;
    if (Engine::GameObject* go = m_gameObject.Get()) go->SetActive(false);
    _visible = false;
    if (resetAlpha) {
        if (Engine::CanvasGroup* group = _contentTrans.Get()) group->SetAlpha(1);
    }
    OnRealClose();
}

void MessageBroadcasting::Hide() {
    // Already going: the running hide files the banner once when it ends.
    if (m_hiding) return;
    // Set before the hide starts, because without a view and a content group FinishHide runs right
    // here and clears it again.
    m_hiding = true;
    const uint32_t generation = m_generation;
    if (Engine::UIView* view = _rootView.Get()) {
        view->SetHideFinishedAction([this, generation] { FinishHide(generation, false); });
        view->Hide();
        return;
    }
    Engine::CanvasGroup* group = _contentTrans.Get();
    if (group == nullptr) {
        FinishHide(generation, false);
        return;
    }
    m_fade = Engine::Tweens::Fade(group, 0, 0.3f);
    m_fade->OnComplete([this, generation] { FinishHide(generation, true); });
}

void MessageBroadcasting::OnRealClose() {
    m_hiding = false;
    if (!Holds(_showed(), this)) return;
    Erase(_showed(), this);
    // A banner listed twice would be handed to two shows at the same time.
    if (!Holds(_hidden(), this)) _hidden().push_back(this);
}

void MessageBroadcasting::CloseAll() {
    ForgetDestroyed();
    // Works on a copy, since a hide that ends at once removes its banner from the shown list
    // during the loop.
    std::vector<MessageBroadcasting*> showed = _showed();
    for (MessageBroadcasting* banner : showed) {
        banner->Hide();
        banner->StopTimerAndTweens();
    }
}

void MessageBroadcasting::Dispose() {
    std::vector<MessageBroadcasting*> banners = _hidden();
    banners.insert(banners.end(), _showed().begin(), _showed().end());
    // Picks up banners that are in neither list, so that none is freed below with its object still
    // alive.
    for (auto& owned : All())
        if (!Holds(banners, owned.get())) banners.push_back(owned.get());
    for (MessageBroadcasting* banner : banners) {
        banner->StopTimerAndTweens();
        // StopTimerAndTweens spares the fade, which would otherwise finish on a freed banner.
        KillTween(banner->m_fade);
        banner->_content1 = nullptr;
        banner->_content1_1 = nullptr;
        banner->_content2 = nullptr;
        banner->_item1 = nullptr;
        banner->_item2 = nullptr;
        banner->DestroyObject();
    }
    _hidden().clear();
    _showed().clear();
    // Frees the banners last, after both lists that point to them are empty.
    All().clear();
}

}  // namespace Pellimorne::Framework::UI
