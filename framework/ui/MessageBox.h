#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/ui/PopupTemplate.h"

namespace Engine {
class Button;
class Text;
class Transform;
class UIView;
}  // namespace Engine

namespace Pellimorne::Framework::Event {
class UpdateEventArgs;
}

namespace Pellimorne::Framework::UI {

// Which parts of a message box show; a set of bits.
enum class MessageBoxShowStyle : int32_t {
    ShowTitle = 1,
    ShowContent = 2,
    ShowOk = 4,
    ShowOkNo = 8,
    Default = 11,
    Title_Content_Ok = 7,
    Title_Ok = 5,
    Title_OkNo = 9,
    Content_Ok = 6,
    Content_OkNo = 10,
};

// The modal dialog: a title, a content text and up to two buttons, answering true for OK and
// false for No (also the back key). A plain object owning one instance of the "MessageBox"
// template, pooled in two static lists; while any box is shown the window manager's back-key
// routing is off.
class MessageBox : public PopupObject {
public:
    using Completed = Engine::Delegate<void(bool isOk)>;

    // Shows a box and returns it; null (with a logged error) when the template cannot be had.
    static MessageBox* Show(const std::string& title, const std::string& content,
                            Completed completed = nullptr, const std::string& ok = "确定",
                            const std::string& no = "取消",
                            MessageBoxShowStyle showType = MessageBoxShowStyle::Default);
    // Closes every shown box without an answer.
    static void CloseAll();
    // Destroys every box.
    static void Dispose();
    static bool AnyShown();
    // True in the frame in which a box took the back key, so the windows do not take it too.
    static bool EscapeTakenThisFrame();

    static const std::vector<MessageBox*>& Showed() { return _showed(); }
    static const std::vector<MessageBox*>& Hidden() { return _hidden(); }

    void Init(const std::string& title, const std::string& content, const std::string& ok,
              const std::string& no, MessageBoxShowStyle showType);
    void Close();
    void Hide();
    void HandleEvent(bool isOk);
    void OnClickOk();
    void OnClickNo();
    void UpdateShowStyle();
    void RegisterUpdate();
    void UnRegisterUpdate();
    void MyUpdate(const std::any& sender, Event::UpdateEventArgs* e);
    bool CheckEnable(int32_t mask) const { return CheckBit(static_cast<int32_t>(_showType), mask); }
    bool CheckEnable(MessageBoxShowStyle mask) const {
        return CheckEnable(static_cast<int32_t>(mask));
    }
    static bool CheckBit(int32_t target, int32_t mask) { return (target & mask) == mask; }
    static bool CheckBit(MessageBoxShowStyle target, MessageBoxShowStyle mask) {
        return CheckBit(static_cast<int32_t>(target), static_cast<int32_t>(mask));
    }

    const Completed& completed() const { return m_completed; }
    void SetCompleted(Completed c) { m_completed = std::move(c); }

    // Made by Show.
    MessageBox(const std::string& title, const std::string& content, Completed completed,
               const std::string& ok, const std::string& no, MessageBoxShowStyle showType);

private:
    static std::vector<MessageBox*>& _showed();
    static std::vector<MessageBox*>& _hidden();
    static std::vector<std::unique_ptr<MessageBox>>& All();
    static Engine::Transform* PoolRoot();
    bool IsShown() const;
    void OnHideFinished(uint32_t generation);

    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _content;
    Engine::Ref<Engine::Text> _textOk;
    Engine::Ref<Engine::Text> _textNo;
    Engine::Ref<Engine::GameObject> _titlePart;
    Engine::Ref<Engine::GameObject> _contentPart;
    Engine::Ref<Engine::Button> _buttonOk;
    Engine::Ref<Engine::Button> _buttonNo;
    Engine::Ref<Engine::UIView> _rootView;
    Engine::Ref<Engine::UIView> _bgView;
    MessageBoxShowStyle _showType = MessageBoxShowStyle::Default;
    Completed m_completed;
    bool m_subscribed = false;
    // Counts the shows, so a hide step of an earlier show cannot hide a later one.
    uint32_t m_generation = 0;
};

}  // namespace Pellimorne::Framework::UI
