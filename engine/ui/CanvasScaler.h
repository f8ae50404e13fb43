#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SceneChanges.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets the scale factor of the root canvas on its object from the screen size: constant, or so
// that the reference resolution fills the screen by width, by height or a blend of the two
// (match 0 is width, 1 height, blended in log space), or so that it just fits or just covers.
class CanvasScaler : public Behaviour {
    PELLI_COMPONENT(CanvasScaler, "Engine.CanvasScaler")
public:
    ScaleMode UiScaleMode() const { return m_mode; }
    void SetUiScaleMode(ScaleMode m) { SceneChanges::Set(m_mode, m); }
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float s) { SceneChanges::Set(m_scaleFactor, s); }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 r) { SceneChanges::Set(m_referenceResolution, r); }
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { SceneChanges::Set(m_matchMode, m); }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { SceneChanges::Set(m_match, Mathf::Clamp01(m)); }
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { SceneChanges::Set(m_referencePixelsPerUnit, v); }

    // The scale this scaler gives a screen of the given size.
    float ScaleFor(float screenWidth, float screenHeight) const;
    // Applies the scale to the canvas now.
    void Apply();
    static void ApplyAll();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

protected:
    void OnAttached() override;

private:
    ScaleMode m_mode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1;
    Vector2 m_referenceResolution{1080, 1920};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0;
    float m_referencePixelsPerUnit = 100;
};

}  // namespace Engine
