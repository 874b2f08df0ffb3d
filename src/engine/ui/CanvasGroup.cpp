/*
 * Answers whether an object may be interacted with or hit by touches, by asking the enabled groups
 * on it and its ancestors. The answer is not stored: each query walks upward afresh, while changes
 * to interactability, ignoring or the enabled state are announced downward through TellBranch.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(CanvasGroup, UiBehaviour);

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Optional("alpha", &CanvasGroup::m_Alpha);
    fields.Optional("interactable", &CanvasGroup::m_Interactable);
    fields.Optional("blocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
    fields.Optional("ignoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

void CanvasGroup::SetInteractable(bool isInteractable) {
    // An unchanged value returns early and spares the walk over the branch.
    if (m_Interactable == isInteractable) return;
    m_Interactable = isInteractable;
    TellBranch();
}

void CanvasGroup::SetIgnoringParentGroups(bool isIgnoring) {
    if (m_IgnoreParentGroups == isIgnoring) return;
    m_IgnoreParentGroups = isIgnoring;
    TellBranch();
}

namespace {

/// Walks the groups from the object up, until one that ignores those above it.
template <class F>
bool AllGroups(const SceneObject& object, F allows) {
    for (const SceneObject* at = &object; at; at = at->GetParent().Get()) {
        bool stops = false;
        for (const Ref<CanvasGroup>& group : at->GetComponents<CanvasGroup>()) {
            // A disabled group neither forbids anything nor ends the walk.
            if (!group->IsEnabled()) continue;
            if (!allows(*group)) return false;
            stops = stops || group->IsIgnoringParentGroups();
        }
        // Checked after the groups on this object, so one that ignores its parents still counts
        // itself and the others beside it.
        if (stops) break;
    }
    return true;
}

}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& group) { return group.IsInteractable(); });
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& group) { return group.IsBlockingRaycasts(); });
}

void CanvasGroup::WhenEnabled() { TellBranch(); }

void CanvasGroup::WhenDisabled() { TellBranch(); }

void CanvasGroup::TellBranch() {
    // Behaviours that are inactive or disabled are not told.
    for (const Ref<UiBehaviour>& behaviour : GetComponentsInChildren<UiBehaviour>())
        if (behaviour->IsActiveAndEnabled()) behaviour->WhenCanvasGroupChanged();
}

}
