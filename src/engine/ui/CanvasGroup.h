#pragma once

#include "engine/ui/UiBehaviour.h"

namespace Engine {

/// Fades, disables or lets touches through a whole branch of a canvas at once.
class CanvasGroup : public UiBehaviour {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool isInteractable);
    bool IsBlockingRaycasts() const { return m_BlocksRaycasts; }
    void SetBlockingRaycasts(bool isBlocking) { m_BlocksRaycasts = isBlocking; }
    /// Whether the groups above it count for its branch.
    bool IsIgnoringParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoringParentGroups(bool isIgnoring);

    /// Whether every enabled group on and above the object allows interaction.
    static bool AllowsInteraction(const SceneObject& object);
    /// Whether every enabled group on and above the object lets touches hit it.
    static bool BlocksRaycasts(const SceneObject& object);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void TellBranch();

    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}
