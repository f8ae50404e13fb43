#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "framework/ui/PopupTemplate.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
class UIView;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

class UIBase;

enum class MessageBroadcastingType : int32_t {
    model_2 = 0,  // vertical roll of two items
    model_1 = 1,  // one line shown for a while
    model_3 = 2,  // horizontal marquee
};

// A strip of text lines that scroll inside a window or above all windows. A plain pooled object
// owning one instance of its template, like the toasts: one banner runs at a time, each show
// closes the last one (it vanishes at once and returns to the pool when its hide ends).
class MessageBroadcasting : public PopupObject {
public:
    using Completed = Engine::Delegate<void()>;
    static constexpr const char* kTemplateName = "MessageBroadcasting";
    static constexpr const char* kRootName = "MessageBroadcastingRoot";

    // One line, never looping. Null (logged) without a line or without the template.
    static MessageBroadcasting* ShowOne(const std::string& content, float showTime = 2,
                                        UIBase* uibase = nullptr, Completed completed = nullptr);
    // A vertical roll of two items through the lines (at least two).
    static MessageBroadcasting* ShowTwo(const std::vector<std::string>& contents,
                                        float showTime = 2, bool loop = true,
                                        UIBase* uibase = nullptr, Completed completed = nullptr);
    // A marquee: each line with the next beside it scrolls left over showTime.
    static MessageBroadcasting* ShowOneX(const std::vector<std::string>& contents,
                                         float showTime = 2, bool loop = true,
                                         UIBase* uibase = nullptr, Completed completed = nullptr);
    // Hides every shown banner without running their callbacks.
    static void CloseAll();
    // Destroys every banner at once.
    static void Dispose();

    static const std::vector<MessageBroadcasting*>& Showed() { return _showed(); }
    static const std::vector<MessageBroadcasting*>& Hidden() { return _hidden(); }
    static inline int64_t LastTimestamp = 0;

    void Init(const std::vector<std::string>& contents);
    void Close(bool forbid);
    void Hide();
    void HandleEvent(int32_t count);
    void OnRealClose();
    // One leg of the vertical roll of an item, or of the marquee.
    void Move(Engine::RectTransform* item, int32_t index);
    void MoveX(Engine::RectTransform* item, int32_t index);

    const Completed& completed() const { return m_completed; }
    MessageBroadcastingType Type() const { return _messageBroadcastingType; }
    float ShowTime() const { return _showTime; }
    bool Loop() const { return _loop; }
    Engine::Text* Content1() const;
    Engine::Text* Content1_1() const;
    Engine::Text* Content2() const;
    Engine::RectTransform* Item1() const;
    Engine::RectTransform* Item2() const;
    Engine::CanvasGroup* ContentGroup() const;
    Engine::Canvas* RootCanvas() const;

    // The travel of one line in the vertical roll, and of the marquee, in template units.
    static constexpr float kContentHeight = 131;
    static constexpr float kMarqueeTravel = -572;

private:
    MessageBroadcasting() = default;
    static MessageBroadcasting* Show(MessageBroadcastingType type,
                                     const std::vector<std::string>& contents, float showTime,
                                     bool loop, UIBase* uibase, Completed completed);
    static std::vector<MessageBroadcasting*>& _showed();
    static std::vector<MessageBroadcasting*>& _hidden();
    static std::vector<std::unique_ptr<MessageBroadcasting>>& All();
    static Engine::Transform* PoolRoot();
    // Drops banners whose object went with a destroyed window.
    static void ForgetDestroyed();
    void Construct(MessageBroadcastingType type, const std::vector<std::string>& contents,
                   float showTime, bool loop, UIBase* uibase, Completed completed);
    void Place(UIBase* uibase);
    void FinishHide(uint32_t generation, bool resetAlpha);
    void StopTimerAndTweens();
    Engine::TweenPtr& SlotOf(const Engine::RectTransform* item);

    Engine::Ref<Engine::Text> _content1, _content1_1, _content2;
    Engine::Ref<Engine::RectTransform> _item1, _item2;
    Engine::Ref<Engine::CanvasGroup> _contentTrans;
    Engine::Vector3 _contentInitLocalPos;
    Engine::Vector2 m_item1InitPos, m_item2InitPos;
    Engine::Ref<Engine::UIView> _rootView;
    float _showTime = 2;
    Engine::Ref<Engine::Canvas> _canvas;
    int32_t _timerId = -1;
    // The last scroll step started; the roll runs one chain per item, each in its slot.
    Engine::TweenPtr _tweener;
    Engine::TweenPtr m_itemTweens[2];
    Engine::TweenPtr m_fade;
    float _contentHeight = kContentHeight;
    bool _loop = false;
    MessageBroadcastingType _messageBroadcastingType = MessageBroadcastingType::model_1;
    std::vector<std::string> m_lines;
    Completed m_completed;
    bool m_hiding = false;
    // Moves on at each Init and close, so that steps of an earlier run do nothing.
    uint32_t m_generation = 0;
};

}  // namespace Pellimorne::Framework::UI
