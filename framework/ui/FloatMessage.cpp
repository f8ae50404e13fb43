/*
 * Shows, pools and retires short text toasts. Show drops quick repeats, closes the newest shown
 * toast, then reuses a hidden object or builds one, and Init starts its motion and timer. The
 * timer leads through HandleEvent, Close and Hide to FinishHide, which files the toast for reuse.
 * The shown and hidden lists hold plain pointers, while the list behind All owns the objects.
 */
#include "framework/ui/FloatMessage.h"

#include <algorithm>

#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"
#include "framework/core/ITimerManager.h"
#include "framework/ui/PopupTemplate.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

uint64_t NowMilliseconds() {
    return static_cast<uint64_t>(Engine::WallClock::UtcNowMilliseconds());
}

template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

template <class TKind>
std::vector<TKind*>& FloatMessageBase<TKind>::_showed() {
    // Allocated once and never freed, so the list is still valid for code that runs while other
    // statics are being destroyed.
    static auto& list = *new std::vector<TKind*>();
    return list;
}

template <class TKind>
std::vector<TKind*>& FloatMessageBase<TKind>::_hidden() {
    static auto& list = *new std::vector<TKind*>();
    return list;
}

template <class TKind>
std::vector<std::unique_ptr<TKind>>& FloatMessageBase<TKind>::All() {
    static auto& list = *new std::vector<std::unique_ptr<TKind>>();
    return list;
}

template <class TKind>
Engine::Transform* FloatMessageBase<TKind>::PoolRoot() {
    static Engine::Ref<Engine::Transform> s_poolRoot;
    if (!s_poolRoot) s_poolRoot = PopupTemplate::MakePoolRoot(TKind::kRootName);
    return s_poolRoot.Get();
}

template <class TKind>
Engine::Text* FloatMessageBase<TKind>::ContentText() const {
    return _content.Get();
}
template <class TKind>
Engine::CanvasGroup* FloatMessageBase<TKind>::ContentGroup() const {
    return _contentTrans.Get();
}
template <class TKind>
Engine::Canvas* FloatMessageBase<TKind>::RootCanvas() const {
    return _canvas.Get();
}

template <class TKind>
TKind* FloatMessageBase<TKind>::Show(const std::string& content, float showTime,
                                     Completed completed) {
    const uint64_t now = NowMilliseconds();
    // Text shown at 0 ms is dropped again at 200 ms and shown at 400 ms. A dropped call leaves the
    // timestamp alone, so repeats do not lengthen the window. The subtraction is unsigned: a clock
    // set back gives a huge difference, and the text is shown.
    if (content == LastMsg && now - LastTimestamp < 300) return nullptr;
    LastMsg = content;
    LastTimestamp = now;
    auto& showed = _showed();
    // Must come before the look at the hidden list: closing a toast that is already fading files
    // it there at once, and it can then carry the new text.
    if (!showed.empty()) showed.back()->Close(true);
    auto& hidden = _hidden();
    if (hidden.empty()) {
        std::unique_ptr<TKind> toast(new TKind());
        toast->Construct(content, showTime, std::move(completed));
        // Construct returned before Init, so no list holds a pointer to this object and it can
        // simply be destroyed here.
        if (!toast->m_gameObject) return nullptr;
        TKind* raw = toast.get();
        All().push_back(std::move(toast));
        return raw;
    }
    TKind* toast = hidden.front();
    hidden.erase(hidden.begin());
    toast->m_completed = std::move(completed);
    toast->_showTime = showTime;
    toast->Init(content);
    if (Engine::GameObject* go = toast->m_gameObject.Get()) go->SetActive(true);
    return toast;
}

template <class TKind>
void FloatMessageBase<TKind>::Construct(const std::string& content, float showTime,
                                        Completed completed) {
    _visible = true;
    _showTime = showTime;
    Engine::GameObject* go = PopupTemplate::Instantiate(TKind::kTemplateName, PoolRoot());
    if (go == nullptr) return;
    m_gameObject = go;
    PopupTemplate nodes(go, TKind::kTemplateName);
    _content = nodes.Find<Engine::Text>("root/Content/Text");
    _contentTrans = nodes.Find<Engine::CanvasGroup>("root/Content");
    _rootView = nodes.Find<Engine::UIView>("root", /*optional=*/true);
    _canvas = go->GetComponent<Engine::Canvas>();
    // Remembered before the first drift moves the content, since Init puts a reused toast back to
    // this place.
    if (Engine::CanvasGroup* group = _contentTrans.Get())
        _contentInitLocalPos = group->GetTransform()->LocalPosition();
    m_completed = std::move(completed);
    Init(content);
}

template <class TKind>
void FloatMessageBase<TKind>::Init(const std::string& content) {
    // A new number marks this showing, so that a hide begun in an earlier one can no longer end
    // it.
    ++m_generation;
    m_hiding = false;
    auto& showed = _showed();
    // Read before this toast is added: with one older toast still fading the size is 1, so this
    // one gets order 2 and draws above it.
    if (Engine::Canvas* canvas = _canvas.Get())
        canvas->SetSortingOrder(static_cast<int>(showed.size()) + 1);
    if (Engine::Text* text = _content.Get()) text->SetText(content);
    showed.push_back(static_cast<TKind*>(this));
    _visible = true;
    Engine::CanvasGroup* group = _contentTrans.Get();
    if (group != nullptr) {
        group->GetTransform()->SetLocalPosition(_contentInitLocalPos);
        group->SetAlpha(1);
    }
    if (Engine::GameObject* go = m_gameObject.Get()) go->SetActive(true);
    if (Engine::UIView* view = _rootView.Get()) {
        // The finish action of the previous showing is removed first, so it is not attached when
        // the view is hidden instantly to restart its show.
        view->SetHideFinishedAction(nullptr);
        view->Hide(true);
        view->Show();
    } else if (group != nullptr) {
        // The drift waits 1 second and then runs for the show time. With the default of 2 the
        // timer fires after 1 second of drift, so the toast closes partway up.
        _tweener = Engine::Tweens::LocalMoveY(group->GetTransform(), _contentInitLocalPos.y + 200,
                                              _showTime);
        _tweener->SetDelay(1);
    }
    // Without a timer manager the toast stays until it is replaced or closed by a call.
    if (Timer::ITimerManager* timers = UIManager::TimerMgr())
        _timerId = timers->Post2Scale(
            Timer::TimerCallback(this, &FloatMessageBase<TKind>::HandleEvent), _showTime);
}

template <class TKind>
void FloatMessageBase<TKind>::HandleEvent(int32_t) {
    // This timer has already fired, so its id is forgotten before Close would try to cancel it.
    _timerId = -1;
    Close(false);
}

template <class TKind>
void FloatMessageBase<TKind>::StopTimerAndTween() {
    if (_tweener) {
        _tweener->Kill(false);
        _tweener = nullptr;
    }
    if (_timerId != -1) {
        if (Timer::ITimerManager* timers = UIManager::TimerMgr()) timers->Cancel(_timerId);
        _timerId = -1;
    }
}

template <class TKind>
void FloatMessageBase<TKind>::Close(bool forbid) {
    if (forbid) {
        // Alpha 0 makes the toast invisible now, though a fade started below still takes its 0.3
        // seconds before the toast is filed as hidden.
        if (Engine::CanvasGroup* group = _contentTrans.Get()) group->SetAlpha(0);
    }
    // Read before Hide, which sets both fields itself; afterwards a fade just started would look
    // like one that was already running.
    const bool wasFading = m_hiding && m_fade;
    Hide();
    // A toast replaced while it fades vanishes now instead of fading on over the new one.
    if (forbid && wasFading && m_fade) {
        // Completing the fade runs FinishHide, which clears m_fade, so this copy keeps the tween
        // alive during the call.
        Engine::TweenPtr fade = m_fade;
        fade->Kill(true);
    }
    StopTimerAndTween();
    if (m_completed) {
        // Moved out before it runs, so a callback that shows another toast, and thereby closes
        // this one again, cannot run twice.
        Completed callback = std::move(m_completed);
        m_completed = nullptr;
        callback();
    }
}

template <class TKind>
void FloatMessageBase<TKind>::FinishHide(uint32_t generation, bool resetAlpha) {
    // If Init has raised the number from 3 to 4, an ending that carries 3 is ignored and cannot
    // switch off the reused toast.
    if (generation != m_generation) return;
    m_fade = nullptr;
    if (Engine::GameObject* go = m_gameObject.Get()) go->SetActive(false);
    _visible = false;
    if (resetAlpha) {
        if (Engine::CanvasGroup* group = _contentTrans.Get()) group->SetAlpha(1);
    }
    OnRealClose();
}

template <class TKind>
void FloatMessageBase<TKind>::Hide() {
    // Already going: the running hide files the toast once when it ends.
    if (m_hiding) return;
    m_hiding = true;
    const uint32_t generation = m_generation;
    // There are three ways to go: the view's own hide animation, a fade of the content, or at once
    // when neither exists. They all end in FinishHide.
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

template <class TKind>
void FloatMessageBase<TKind>::OnRealClose() {
    m_hiding = false;
    auto& showed = _showed();
    TKind* self = static_cast<TKind*>(this);
    // A toast that is not listed as shown has been filed already. Filing at the tail while Show
    // takes from the front reuses the longest-waiting toast first.
    if (!Holds(showed, self)) return;
    showed.erase(std::find(showed.begin(), showed.end(), self));
    if (!Holds(_hidden(), self)) _hidden().push_back(self);
}

template <class TKind>
void FloatMessageBase<TKind>::CloseAll() {
    // Works on a copy, because a toast without view or group is filed during Hide and leaves the
    // shown list.
    std::vector<TKind*> showed = _showed();
    for (TKind* toast : showed) {
        toast->Hide();
        toast->StopTimerAndTween();
    }
}

template <class TKind>
void FloatMessageBase<TKind>::Dispose() {
    std::vector<TKind*> toasts = _hidden();
    toasts.insert(toasts.end(), _showed().begin(), _showed().end());
    for (TKind* toast : toasts) {
        toast->StopTimerAndTween();
        // Killed without completing, so FinishHide does not run for an object about to be
        // destroyed.
        if (toast->m_fade) toast->m_fade->Kill(false);
        toast->m_fade = nullptr;
        toast->_content = nullptr;
        toast->DestroyObject();
    }
    // The plain pointers go before the owning list frees the objects they point to.
    _hidden().clear();
    _showed().clear();
    All().clear();
}

// The template bodies exist only in this file, so a further kind of toast needs its own line here.
template class FloatMessageBase<FloatMessage>;
template class FloatMessageBase<AnotherFloatMessage>;

}  // namespace Pellimorne::Framework::UI
