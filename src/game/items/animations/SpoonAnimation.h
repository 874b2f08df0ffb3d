#pragma once

#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "game/items/animations/IngredientAnimation.h"

namespace Kelto::Baking {

/// A spoon that tips and lets its spoonful fall into the container: the spoonful speeds up as it falls and fades
/// before it lands. The add phase, for the ingredient object, starts when the spoonful reaches its target.
class SpoonAnimation : public GenericDropIngredientAnimation {
public:
    using EaseType = Kelto::Animations::Interpolation::InterpolationEaseInOutType;

    static void Describe(Fields<SpoonAnimation>& fields);

    Vector3 GetTargetPosition() const { return m_TargetPosition; }
    void SetTargetPosition(Vector3 target) { m_TargetPosition = target; }
    bool GetHideIngredientOnDrop() const { return m_HideIngredientOnDrop; }
    void SetHideIngredientOnDrop(bool hide) { m_HideIngredientOnDrop = hide; }
    bool IsDropping() const { return m_IsDropping; }
    float GetDropTime() const { return m_DropTime; }
    Ref<SceneObject> GetAsset() const { return m_Asset; }

    /// The bottom of what the container holds, or the middle of its dragging zone when that bottom is unknown.
    virtual void SetTargetPosition();
    void OnAddAnimationEnded() override;

protected:
    void WhenDestroyed() override;
    void EachFrame() override;
    void OnStateChanged(eAddIngredientState previousState) override;
    void OnAddAnimationStarted() override;
    virtual void SetDroppingTime();
    virtual void UpdateDrop();
    virtual void OnTargetReached();
    /// Past the fade share, each sprite keeps only part of its opacity; gives the part kept.
    float FadeSprites(float eased);

    std::vector<std::shared_ptr<AudioClip>> m_RandomDropSFX;
    std::vector<std::shared_ptr<AudioClip>> m_OrderedDropSFX;
    float m_DropSpeed = 500;
    float m_FadeDropPourcentage = 1;
    float m_DropOffset = 0;
    Ref<SceneObject> m_Asset;
    float m_PreStartTime = 1;
    EaseType m_FadeType = EaseType::Expo;
    Vector3 m_TargetPosition{0};
    float m_CurrentTime = 0;
    Vector3 m_StartDropPosition{0};
    std::vector<Ref<Sprites::KeltoSprite>> m_Sprites;
    bool m_IsDropping = false;
    float m_DropTime = 0;
    std::int16_t m_CurrentDropOrder = 0;
    bool m_HideIngredientOnDrop = false;

private:
    bool m_TargetReached = false;
};

/// A spoon that first scoops its spoonful from a bowl, then lets it fall as a plain spoon does.
class SpoonTransferAnimation : public SpoonAnimation {
public:
    enum class SpoonTransferAnimationEvents { SCOOP };

    static void Describe(Fields<SpoonTransferAnimation>& fields);

    /// Without a spoonful to take, or with one still on the spoon, the sequence ends at once.
    virtual void StartScoopAnimation();
    /// The scoop clip calls it as the spoon dips in.
    virtual void OnScoopIngredients();
    virtual void Initialize() {}
    /// The spoonful back on the spoon, whole and opaque.
    virtual void ResetAsset();
    void OnAddAnimationEnded() override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnAnimationClipEnd(const std::string& animationClipName) override;

    std::string m_ScoopAnimationName = "IngredientTool_Scoop";
    Ref<SceneObject> m_AssetParent;
};

ENUM_NAMES(SpoonTransferAnimation::SpoonTransferAnimationEvents, SCOOP)

}
