/*
 * Combines the settings of the enabled groups found on the way from an object up through its
 * ancestors. The three static queries share ForEachGroup and compute their answer on each call,
 * with nothing cached. Selectables are told to refresh when interactability may have changed,
 * which is why enabling, disabling and SetInteractable do so while SetAlpha does not.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/SceneChanges.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {
// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* g = object; g != nullptr; g = g->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // A visitor returns false once its answer can no longer change, which ends the whole
            // walk.
            if (!visit(*group)) return;
            // Only marks the stop, so other groups on the same object still count before the walk
            // ends.
            if (group->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1;
    ForEachGroup(object, [&](CanvasGroup& g) {
        // Groups of 0.5 and 0.5 give 0.25.
        a *= g.m_alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](CanvasGroup& g) {
        if (!g.m_interactable) allowed = false;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](CanvasGroup& g) {
        if (!g.m_blocksRaycasts) allowed = false;
        return allowed;
    });
    return allowed;
}

void CanvasGroup::SetAlpha(float a) {
    SceneChanges::Set(m_alpha, a < 0 ? 0.0f : (a > 1 ? 1.0f : a));
}

void CanvasGroup::SetInteractable(bool v) {
    // An unchanged value returns early and spares the walk over all selectables below.
    if (m_interactable == v) return;
    m_interactable = v;
    RefreshSelectables();
}

void CanvasGroup::OnEnable() {
    RefreshSelectables();
}

void CanvasGroup::OnDisable() {
    RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() {
    if (GameObject* g = GetGameObject())
        for (Selectable* s : g->GetComponentsInChildren<Selectable>(true)) s->RefreshTransition();
}

void CanvasGroup::Serialize(Archive& ar) {
    Behaviour::Serialize(ar);
    ar.Value("alpha", m_alpha);
    ar.Value("interactable", m_interactable);
    ar.Value("blocksRaycasts", m_blocksRaycasts);
    ar.Value("ignoreParentGroups", m_ignoreParentGroups);
}

}  // namespace Engine
