#pragma once

#include "engine/Behaviour.h"
#include "engine/SceneChanges.h"

namespace Engine {

class GameObject;

// Fades, disables and hides from the pointer everything below it. The groups of an object's
// ancestors combine (alphas multiply) up to one that ignores its parent groups.
class CanvasGroup : public Behaviour {
    PELLI_COMPONENT(CanvasGroup, "Engine.CanvasGroup")
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { SceneChanges::Set(m_blocksRaycasts, v); }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { SceneChanges::Set(m_ignoreParentGroups, v); }

    // The combined effect of the enabled groups on an object and its ancestors.
    static float AlphaOf(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Archive& ar) override;

private:
    void RefreshSelectables();
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace Engine
