/*
 * Shows modal boxes from a pool and delivers their answers. Show reuses the oldest hidden box or
 * builds a new one, and Init fills it, lists it as shown and subscribes it to updates. A button or
 * the back key leads to HandleEvent, which closes the box and then calls the callback. All owns
 * the boxes, while the shown and hidden lists hold plain pointers into it. A closed box counts as
 * hidden at once, although its object stays active until the hide finishes.
 */
#include "framework/ui/MessageBox.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/views/UIView.h"
#include "framework/content/UniUpdater.h"
#include "framework/core/FrameworkConstant.h"
#include "framework/core/Log.h"
#include "framework/core/UpdateEventArgs.h"
#include "framework/ui/PopupTemplate.h"
#include "framework/ui/UIManager.h"

namespace Pellimorne::Framework::UI {

namespace {

// Holds the frame in which a box last took the back key; -1 means none has yet.
int64_t& EscapeFrame() {
    static int64_t frame = -1;
    return frame;
}

void SetEscapeRouting(bool on) {
    if (UIManager* manager = UIManager::Existing()) manager->SetIsEscapeWork(on);
}

}  // namespace

// Allocated and never deleted, so the list stays usable while other statics are destroyed at exit.
std::vector<MessageBox*>& MessageBox::_showed() {
    static auto& list = *new std::vector<MessageBox*>();
    return list;
}

std::vector<MessageBox*>& MessageBox::_hidden() {
    static auto& list = *new std::vector<MessageBox*>();
    return list;
}

std::vector<std::unique_ptr<MessageBox>>& MessageBox::All() {
    static auto& list = *new std::vector<std::unique_ptr<MessageBox>>();
    return list;
}

Engine::Transform* MessageBox::PoolRoot() {
    static Engine::Ref<Engine::Transform> s_poolRoot;
    // Made on first use, and again whenever the reference has become empty.
    if (!s_poolRoot) s_poolRoot = PopupTemplate::MakePoolRoot("MessageBoxRoot");
    return s_poolRoot.Get();
}

bool MessageBox::AnyShown() {
    return !_showed().empty();
}

bool MessageBox::EscapeTakenThisFrame() {
    return EscapeFrame() == Engine::Time::FrameCount();
}

bool MessageBox::IsShown() const {
    const auto& showed = _showed();
    return std::find(showed.begin(), showed.end(), this) != showed.end();
}

MessageBox* MessageBox::Show(const std::string& title, const std::string& content,
                             Completed completed, const std::string& ok, const std::string& no,
                             MessageBoxShowStyle showType) {
    auto& hidden = _hidden();
    if (hidden.empty()) {
        auto box =
            std::make_unique<MessageBox>(title, content, std::move(completed), ok, no, showType);
        // The constructor returned before Init, so the box is in no list and can simply be
        // destroyed here.
        if (!box->m_gameObject) return nullptr;
        MessageBox* raw = box.get();
        All().push_back(std::move(box));
        return raw;
    }
    MessageBox* box = hidden.front();
    box->m_completed = std::move(completed);
    // Taken off the hidden list before Init puts it on the shown one, so no box is handed out
    // twice.
    hidden.erase(hidden.begin());
    box->Init(title, content, ok, no, showType);
    if (Engine::GameObject* go = box->m_gameObject.Get()) go->SetActive(true);
    return box;
}

MessageBox::MessageBox(const std::string& title, const std::string& content, Completed completed,
                       const std::string& ok, const std::string& no, MessageBoxShowStyle showType) {
    _visible = true;
    _showType = MessageBoxShowStyle::Default;
    Engine::GameObject* go = PopupTemplate::Instantiate("MessageBox", PoolRoot());
    if (go == nullptr) return;
    m_gameObject = go;
    PopupTemplate nodes(go, "MessageBox");
    _title = nodes.Find<Engine::Text>("root/Title/Text");
    _titlePart = nodes.FindObject("root/Title");
    _content = nodes.Find<Engine::Text>("root/Content/Text");
    _contentPart = nodes.FindObject("root/Content");
    _textOk = nodes.Find<Engine::Text>("root/Buttons/Ok/Text");
    _textNo = nodes.Find<Engine::Text>("root/Buttons/No/Text");
    _buttonOk = nodes.Find<Engine::Button>("root/Buttons/Ok");
    _buttonNo = nodes.Find<Engine::Button>("root/Buttons/No");
    _rootView = nodes.Find<Engine::UIView>("root", /*optional=*/true);
    _bgView = nodes.Find<Engine::UIView>("BG", /*optional=*/true);
    if (Engine::Button* b = _buttonOk.Get())
        b->onClick += Engine::MakeDelegate(this, &MessageBox::OnClickOk);
    if (Engine::Button* b = _buttonNo.Get())
        b->onClick += Engine::MakeDelegate(this, &MessageBox::OnClickNo);
    m_completed = std::move(completed);
    Init(title, content, ok, no, showType);
}

void MessageBox::Init(const std::string& title, const std::string& content, const std::string& ok,
                      const std::string& no, MessageBoxShowStyle showType) {
    // Outdates any hide still running. If a box closed in show 1 is reused as show 2, the late
    // finish arrives with 1 and is ignored.
    ++m_generation;
    if (Engine::Text* t = _title.Get()) t->SetText(title);
    if (Engine::Text* t = _content.Get()) t->SetText(content);
    if (Engine::Text* t = _textOk.Get()) t->SetText(ok);
    if (Engine::Text* t = _textNo.Get()) t->SetText(no);
    _showType = showType;
    UpdateShowStyle();
    _showed().push_back(this);
    RegisterUpdate();
    _visible = true;
    if (Engine::GameObject* go = m_gameObject.Get()) go->SetActive(true);
    if (Engine::UIView* v = _rootView.Get()) {
        // The old finish action is dropped first, so the reset to the hidden state below cannot
        // trigger it.
        v->SetHideFinishedAction(nullptr);
        v->Hide(true);
    }
    if (Engine::UIView* v = _bgView.Get()) v->Hide(true);
    if (Engine::UIView* v = _rootView.Get()) v->Show();
    if (Engine::UIView* v = _bgView.Get()) v->Show();
}

void MessageBox::UpdateShowStyle() {
    if (Engine::GameObject* g = _titlePart.Get())
        g->SetActive(CheckEnable(MessageBoxShowStyle::ShowTitle));
    if (Engine::GameObject* g = _contentPart.Get())
        g->SetActive(CheckEnable(MessageBoxShowStyle::ShowContent));
    // OK shows for either button bit, No only for ShowOkNo. Default is 11 = 1 + 2 + 8, giving
    // title, content and both buttons; Content_Ok is 6 = 2 + 4, giving content and OK alone.
    bool both = CheckEnable(MessageBoxShowStyle::ShowOkNo);
    if (Engine::Button* b = _buttonOk.Get())
        b->GetGameObject()->SetActive(both || CheckEnable(MessageBoxShowStyle::ShowOk));
    if (Engine::Button* b = _buttonNo.Get()) b->GetGameObject()->SetActive(both);
}

void MessageBox::RegisterUpdate() {
    SetEscapeRouting(false);
    // A box holds at most one subscription, however often it is registered.
    if (m_subscribed) return;
    UniUpdater::Instance()->Uni_Update += Engine::MakeDelegate(this, &MessageBox::MyUpdate);
    m_subscribed = true;
}

// Routing comes back only if the shown list is empty, so Close and CloseAll take the box off that
// list before calling this.
void MessageBox::UnRegisterUpdate() {
    if (m_subscribed) {
        UniUpdater::Instance()->Uni_Update -= Engine::MakeDelegate(this, &MessageBox::MyUpdate);
        m_subscribed = false;
    }
    // Another box still shown keeps the back key to itself.
    SetEscapeRouting(!AnyShown());
}

void MessageBox::MyUpdate(const std::any&, Event::UpdateEventArgs*) {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    // Recorded before answering, because closing the last box turns routing back on within this
    // same frame.
    EscapeFrame() = Engine::Time::FrameCount();
    HandleEvent(false);
}

void MessageBox::OnClickOk() {
    HandleEvent(true);
}

void MessageBox::OnClickNo() {
    HandleEvent(false);
}

void MessageBox::HandleEvent(bool isOk) {
    // A box already answered (a second tap while it hides) answers nothing more.
    if (!IsShown()) return;
    // Closing comes before the callback, so the callback may call Show and even get this same box
    // back.
    Close();
    if (m_completed) {
        // Moved out and cleared before the call: a nested Show may store a new callback in this
        // box, and clearing afterwards would erase it.
        Completed callback = std::move(m_completed);
        m_completed = nullptr;
        callback(isOk);
    }
}

void MessageBox::Close() {
    if (!IsShown()) return;
    Hide();
    // The box becomes reusable at once, while it may still be hiding; the generation check covers
    // that overlap.
    _hidden().push_back(this);
    auto& showed = _showed();
    showed.erase(std::find(showed.begin(), showed.end(), this));
    UnRegisterUpdate();
}

void MessageBox::OnHideFinished(uint32_t generation) {
    if (generation != m_generation) return;
    if (Engine::GameObject* go = m_gameObject.Get()) go->SetActive(false);
    _visible = false;
}

// Only the root view's finish deactivates the object; the background view is not waited for.
// Without a root view the box finishes immediately.
void MessageBox::Hide() {
    if (Engine::UIView* v = _rootView.Get()) {
        uint32_t generation = m_generation;
        // Set before Hide is called, so a hide that completes at once still finds its action.
        v->SetHideFinishedAction([this, generation] { OnHideFinished(generation); });
    } else {
        OnHideFinished(m_generation);
    }
    if (Engine::UIView* v = _rootView.Get()) v->Hide();
    if (Engine::UIView* v = _bgView.Get()) v->Hide();
}

void MessageBox::CloseAll() {
    // Works on a copy and empties the shown list first, so each UnRegisterUpdate below sees no box
    // left and turns routing on. Callbacks are not called; a stored one stays until the next Show
    // replaces it.
    std::vector<MessageBox*> showed = _showed();
    _showed().clear();
    for (MessageBox* box : showed) {
        box->Hide();
        _hidden().push_back(box);
        box->UnRegisterUpdate();
    }
}

// Pointers returned by Show are invalid after this, and pending callbacks are dropped uncalled.
void MessageBox::Dispose() {
    std::vector<MessageBox*> boxes = _hidden();
    boxes.insert(boxes.end(), _showed().begin(), _showed().end());
    for (MessageBox* box : boxes) {
        if (box->m_subscribed) box->UnRegisterUpdate();
        box->_title = nullptr;
        box->_content = nullptr;
        box->_textOk = nullptr;
        box->_textNo = nullptr;
        box->DestroyObject();
    }
    _hidden().clear();
    _showed().clear();
    // Cleared last, since this deletes the boxes that the loop and both lists point to.
    All().clear();
}

}  // namespace Pellimorne::Framework::UI
