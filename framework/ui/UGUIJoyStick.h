#pragma once

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventData.h"
#include "framework/ui/UIBase.h"

namespace Engine {
class Image;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Pellimorne::Framework::UI {

// Takes a direction: the stick's right is x, its up is z (the scene's forward axis).
using UGUIJoyStickHandle = Engine::Delegate<void(Engine::Vector3)>;

// What the joysticks share: a knob (`content`) dragged inside a circle of radius mRadius, and the
// direction it points to, reported every frame while it is held off the centre.
class UGUIJoyStickCommon : public UIBase,
                           public Engine::IBeginDragHandler,
                           public Engine::IDragHandler,
                           public Engine::IEndDragHandler {
    PELLI_TYPE(UGUIJoyStickCommon, "Pellimorne.Framework.UI.UGUIJoyStickCommon")
public:
    float mRadius = 0;
    Engine::Ref<Engine::RectTransform> content;
    UGUIJoyStickHandle onJoyStick;
    bool canMove = true;

    // The knob's offset over the radius, as (x, 0, y).
    Engine::Vector3 GetDir() const;
    void ReHomePos();

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void Update() override;
    void Serialize(Engine::Archive& ar) override;

protected:
    // (own width - knob width) / 2.
    float RadiusFrom(const Engine::RectTransform* circle) const;
    // Moves the knob by delta (canvas units), kept within the rim.
    void MoveKnob(Engine::Vector2 delta);
    void SetKnob(Engine::Vector2 p);
    void Report(Engine::Vector3 dir);
    // Whether the per-frame report needs canMove.
    virtual bool ReportNeedsCanMove() const { return true; }
};

// The reference stick: the pointer's movement converted from screen pixels to canvas units.
class UGUIJoyStick : public UGUIJoyStickCommon {
    PELLI_COMPONENT(UGUIJoyStick, "Pellimorne.Framework.UI.UGUIJoyStick")
public:
    float conversionX = 1;
    float conversionY = 1;
    Engine::Vector2 centerDelta;

    void Start() override;
    void OnDrag(Engine::PointerEventData& eventData) override;
};

// A stick on raw pointer movement whose release reports the zero direction.
class UGUIJoyStickBase : public UGUIJoyStickCommon {
    PELLI_COMPONENT(UGUIJoyStickBase, "Pellimorne.Framework.UI.UGUIJoyStickBase")
public:
    void Start() override { MyStart(); }
    virtual void MyStart();
    void OnEndDrag(Engine::PointerEventData& eventData) override;
};

// A stick that also turns a node toward the knob and lights its centre while held.
class UGUIJoyStick_Ro : public UGUIJoyStickBase {
    PELLI_COMPONENT(UGUIJoyStick_Ro, "Pellimorne.Framework.UI.UGUIJoyStick_Ro")
public:
    static constexpr float c_baseScreenWidth = 1920;
    float screenScale = 1;
    Engine::Ref<Engine::Transform> rotate;
    Engine::Ref<Engine::Image> center;

    void MyStart() override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void Serialize(Engine::Archive& ar) override;
};

// A stick whose base follows the finger when it is dragged past the rim.
class UGUIJoyStick_BgMove : public UGUIJoyStickCommon {
    PELLI_COMPONENT(UGUIJoyStick_BgMove, "Pellimorne.Framework.UI.UGUIJoyStick_BgMove")
public:
    static constexpr float c_baseScreenWidth = 1920;
    Engine::Vector3 originalPos{-725.5f, -285.5f, 0};
    Engine::Vector2 screenSize;
    float screenScale = 1;

    UGUIJoyStick_BgMove();
    void Start() override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    bool ReportNeedsCanMove() const override { return false; }
};

// A stick that appears where the finger touches down and hides on release.
class UGUIJoyStick_hide : public UGUIJoyStickCommon, public Engine::IPointerDownHandler {
    PELLI_COMPONENT(UGUIJoyStick_hide, "Pellimorne.Framework.UI.UGUIJoyStick_hide")
public:
    Engine::Ref<Engine::RectTransform> bg;
    float conversionX = 1;
    float conversionY = 1;
    Engine::Ref<Engine::GameObject> rocker;
    Engine::Ref<Engine::RectTransform> rockerRectTran;
    Engine::Vector2 referenceResolution{1080, 1920};
    Engine::Vector2 centerDelta;

    void Start() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void Serialize(Engine::Archive& ar) override;
};

}  // namespace Pellimorne::Framework::UI
