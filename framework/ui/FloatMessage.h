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
class Text;
class Transform;
class UIView;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

// A toast: a short text above everything that goes away by itself after a few seconds. A plain
// object owning one instance of its kind's template, pooled per kind in two static lists; one
// toast of a kind is shown at a time (a new one makes the last vanish at once), and the same
// text again within 300 ms is dropped. TKind names the template and the parent object.
template <class TKind>
class FloatMessageBase : public PopupObject {
public:
    using Completed = Engine::Delegate<void()>;

    // The toast, or null when the call was dropped as a repeat (or the template is missing).
    static TKind* Show(const std::string& content, float showTime = 2,
                       Completed completed = nullptr);
    // Hides every shown toast without running their callbacks.
    static void CloseAll();
    // Destroys every toast of the kind.
    static void Dispose();

    static const std::vector<TKind*>& Showed() { return _showed(); }
    static const std::vector<TKind*>& Hidden() { return _hidden(); }
    static inline std::string LastMsg;
    static inline uint64_t LastTimestamp = 0;

    void Init(const std::string& content);
    void Close(bool forbid);
    void Hide();
    void HandleEvent(int32_t count);
    void OnRealClose();

    const Completed& completed() const { return m_completed; }
    void SetCompleted(Completed c) { m_completed = std::move(c); }
    float ShowTime() const { return _showTime; }
    Engine::Text* ContentText() const;
    Engine::CanvasGroup* ContentGroup() const;
    Engine::Canvas* RootCanvas() const;

    virtual ~FloatMessageBase() = default;

protected:
    FloatMessageBase() = default;
    // Builds the instance and shows it; leaves gameObject() null when the template is missing.
    void Construct(const std::string& content, float showTime, Completed completed);

private:
    static std::vector<TKind*>& _showed();
    static std::vector<TKind*>& _hidden();
    static std::vector<std::unique_ptr<TKind>>& All();
    static Engine::Transform* PoolRoot();
    void FinishHide(uint32_t generation, bool resetAlpha);
    void StopTimerAndTween();

    Engine::Ref<Engine::Text> _content;
    Engine::Ref<Engine::CanvasGroup> _contentTrans;
    Engine::Vector3 _contentInitLocalPos;
    Engine::Ref<Engine::UIView> _rootView;
    float _showTime = 2;
    Engine::Ref<Engine::Canvas> _canvas;
    int32_t _timerId = -1;
    Engine::TweenPtr _tweener;
    Engine::TweenPtr m_fade;
    Completed m_completed;
    // A hide is running: a second close must not start another one.
    bool m_hiding = false;
    uint32_t m_generation = 0;
};

// The framework's toast.
class FloatMessage : public FloatMessageBase<FloatMessage> {
public:
    static constexpr const char* kTemplateName = "FloatMessage";
    static constexpr const char* kRootName = "FloatMessageRoot";
};

// A second kind of toast with its own template, parent and repeat check, so that the two never
// replace each other.
class AnotherFloatMessage : public FloatMessageBase<AnotherFloatMessage> {
public:
    static constexpr const char* kTemplateName = "AnotherFloatMessage";
    static constexpr const char* kRootName = "AnotherFloatMessageRoot";
};

extern template class FloatMessageBase<FloatMessage>;
extern template class FloatMessageBase<AnotherFloatMessage>;

}  // namespace Pellimorne::Framework::UI
