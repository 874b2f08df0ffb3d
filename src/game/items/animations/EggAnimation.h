#pragma once

#include "game/items/animations/SpoonAnimation.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {

/// The egg's content sliding down the bowl after it lands: it drifts a little aside and down, turns a little, and its
/// white thins out.
class EggSlideAnimation : public Component {
public:
    static void Describe(Fields<EggSlideAnimation>& fields);

    bool IsSliding() const { return m_IsSliding; }
    void SetIsSliding(bool isSliding) { m_IsSliding = isSliding; }
    Vector3 GetTargetLocalScale() const { return m_TargetLocalScale; }
    Vector3 GetSlideTarget() const { return m_SlideTarget; }
    Vector3 GetRotationTarget() const { return m_RotationTarget; }

    /// Picks where the slide ends, a little below and to one side of where the content lands.
    virtual void SetTargetPosition(Vector3 startPosition, float dropOffSet);
    /// The slide picked ends no lower than `y`, as where the content lands before its drop's offset is added.
    void KeepSlideAbove(float y) { m_SlideTarget.y = std::max(m_SlideTarget.y, y); }
    virtual void SetSlidingTime(Vector3 startPosition);
    /// The size the content has when the slide begins; it grows or shrinks from there to its target size.
    virtual void SetInitialLocalScale(Vector3 localScale);
    /// Ends the slide at its next frame.
    void StopSlideAnimation() { m_CurrentSlidingTime = m_SlideTime; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    virtual void UpdateSliding();
    virtual void UpdateScaling();
    virtual void OnSlideTargetReached() { m_IsSliding = false; }

    float m_SlideSpeed = 100;
    Ref<Renderer> m_White;
    Vector3 m_TargetLocalScale{1};
    float m_Ratio = 0;
    Vector3 m_StartPosition{0};
    float m_DropOffset = 0;
    Vector3 m_SlideTarget{0};
    Vector3 m_InitialRotation{0};
    Vector3 m_RotationTarget{0};
    float m_CurrentSlidingTime = 0;
    bool m_IsSliding = false;
    float m_SlideTime = 0;
    Vector3 m_InitialLocalScale{1};
    bool m_InitialLocalScaleSet = false;
    float m_VerticalSlideRadius = 100;
    float m_HorizontalSlideRadius = 100;
};

/// An egg's content that falls from the cracked shell, stretching as it falls, and slides once in the bowl.
class EggAnimation : public SpoonAnimation {
public:
    static void Describe(Fields<EggAnimation>& fields);

    using SpoonAnimation::SetTargetPosition;
    void SetTargetPosition() override;
    void OnAddAnimationEnded() override;
    Ref<EggSlideAnimation> GetEggSlideAnimation() const { return m_EggSlideAnimation; }

protected:
    void WhenStarted() override;
    /// In a jar seen from the side, what it holds lies in layers on its floor: the lowest place where the content's
    /// middle can rest there with all of it above that floor. None in an open bowl, where it slides over the batter.
    std::optional<float> FindLowestRestInJar() const;
    void SetDroppingTime() override;
    void UpdateDrop() override;
    void OnTargetReached() override;

    Ref<EggSlideAnimation> m_EggSlideAnimation;
    Vector3 m_EggContentMaxScaling{1};
    Vector3 m_InitialLocalScale{1};
};

}
