#pragma once

#include "game/presentation/hints/HintAnimation.h"
#include "game/props/oven/BakingConventionnalTimerHandle.h"
#include "game/recipe/appliances/ApplianceTool.h"

#include <optional>

namespace Engine {
class AudioClip;
class Material;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class BakingConventionnalTimerVisual;
class DoughvaleCircularHintAnimation;

/// The oven of the far view: the dessert sits at its anchor, its dial runs back to zero and its glow rises while the
/// dessert bakes, and when the time is over it cools down for about a second and says so.
class OvenConventionnal : public ApplianceTool {
public:
    enum class eOvenConventionnalEvent { COOLDOWN_ENDED };

    static constexpr const char* TIK_TOK_TAG = "TikTok";
    static constexpr const char* COOKING_TAG = "Cooking";

    static void Describe(Fields<OvenConventionnal>& fields);

    Ref<SceneObject> GetBakeDessertAnchor() const { return m_BakeDessertAnchor; }
    float GetOvenBakeDurationFactor() const { return m_OvenBakeDurationFactor; }
    bool IsCoolingDown() const { return m_IsCoolingDown; }
    float GetCurrentHeat() const { return m_CurrentHeat; }
    const std::vector<Ref<KeltoSprite>>& GetSpritesAffectedByRatio() const { return m_SpriteAffectedByRatio; }

    /// Sets the dial to the bake time and starts the oven's sounds.
    virtual void Init(float bakeDuration);
    /// The time is over: the oven starts cooling down.
    virtual void End();
    /// 0 when baking starts, 1 when it is done; the glow is full at half way.
    virtual void UpdateRatio(float ratio);
    /// Keeps the sprite's colour; the opacity is clamped to 0..1.
    static void SetAlphaColor(const Ref<KeltoSprite>& sprite, float alpha);

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    void SetGlow(float alpha);

    std::shared_ptr<AudioClip> m_TikTokSFX;
    std::shared_ptr<AudioClip> m_DoneSFX;
    std::shared_ptr<AudioClip> m_CookingSFXLoop;
    std::shared_ptr<AudioClip> m_CookingSFX;
    std::vector<Ref<KeltoSprite>> m_SpriteAffectedByRatio;
    Ref<BakingConventionnalTimerVisual> m_BakingConventionnalTimerVisual;
    Ref<SceneObject> m_BakeDessertAnchor;
    float m_OvenBakeDurationFactor = 1;
    bool m_IsCoolingDown = false;
    float m_CurrentHeat = 0;
    float m_CoolingSpeed = 1;
};

ENUM_NAMES(OvenConventionnal::eOvenConventionnalEvent, COOLDOWN_ENDED)

/// The close-up of an oven's timer knob. It passes on the knob's "set" only.
class OvenConventionnalCloseUp : public ApplianceTool {
public:
    static constexpr const char* CLOSEUP_SUFFIX = "CloseUp";

    static void Describe(Fields<OvenConventionnalCloseUp>& fields);

    Ref<BakingConventionnalTimerHandle> GetTimerHandle() const { return m_TimerHandle; }

    void Init(float bakeDuration);
    /// The knob winds itself to the mark.
    void End();
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;

    Ref<BakingConventionnalTimerHandle> m_TimerHandle;
};

/// The game's knob: a hand draws the turn to make, in as much time as the turn is long, and rests while the child
/// holds the knob.
class DoughvaleOvenTimerHandle : public BakingConventionnalTimerHandle {
public:
    static constexpr float CIRCLE_ANGLE = 360;
    /// How far past the mark the hand goes, in degrees: a knob let go there snaps back onto the mark.
    static constexpr float HAND_OVERSHOOT = 12;

    static void Describe(Fields<DoughvaleOvenTimerHandle>& fields);

    Ref<HintAnimation> GetHint() const { return m_HintAnimation; }
    Ref<DoughvaleCircularHintAnimation> GetHandHint() const { return m_HandHintAnimation; }

    /// The hand's turn, in degrees, from a knob standing at `from` on round a little past `bakeAngle`; naught when
    /// the knob is already on or past the mark.
    static float HandTurnTo(float bakeAngle, float from);

    void Init(float bakeDuration) override;
    bool OnTouchBegan(const TouchEvent& touch) override;

protected:
    void WhenDestroyed() override;
    void AfterFrame() override;
    void OnLetGo() override;

private:
    /// While the hand goes round and no finger holds the knob, the knob turns under the hand's finger, as it does
    /// under a child's; once the hand has gone, it stands again where it stood.
    void TurnKnobWithHand();
    void PutKnobBack();

    Ref<DoughvaleCircularHintAnimation> m_HandHintAnimation;
    /// Where the knob stood before the hand took it round.
    std::optional<float> m_AngleBeforeHand;
};

/// An arrow that sweeps around the knob while a disc fills behind it, then shows the minute number it stopped at.
class DoughvaleOvenHint : public HintAnimation {
public:
    enum class RotateDirection { LEFT = -1, NONE = 0, RIGHT = 1 };

    static constexpr float FIRST_WAIT_DELAY = 5;
    static constexpr float MAX_ANIM_DURATION = 0.6f;
    static constexpr float ARROW_ANGLE = 90;
    static constexpr float MAX_ANGLE = 360;
    static constexpr const char* CUTOFF_PROPERTY = "_Cutoff";

    static void Describe(Fields<DoughvaleOvenHint>& fields);

    float GetAngle() const { return m_Angle; }
    float GetMaxAngle() const { return m_MaxAngle; }
    float GetRadius() const { return m_Radius; }
    RotateDirection GetDirection() const { return m_Direction; }

    virtual void UpdateArrow();
    virtual void SetDirection(RotateDirection direction);
    virtual void HintAdjuster(float fullPercent, bool arrowRequired);
    /// Whole turns are taken off; 0 is a whole turn.
    virtual void SetMaxAngle(float angle);
    void OnNumberAnimationOver();

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;
    void Reset() override;
    void OnAnimationComplete() override;
    void HideItems() override;
    void ShowItems() override;

    std::shared_ptr<Material> CutoutMaterial() const;
    void SetHintItemsActive(bool isActive);

    std::shared_ptr<AudioClip> m_HintOvenSFX;
    Ref<SceneObject> m_CutoutFill;
    Ref<SceneObject> m_CenterObject;
    Ref<SceneObject> m_ArrowObject;
    Ref<SceneObject> m_ArrowPoint;
    RotateDirection m_Direction = RotateDirection::RIGHT;
    Ref<NumberHintAnimation> m_NumberHint;
    float m_MaxAngle = MAX_ANGLE;
    float m_Angle = 0;
    float m_MaxAnimDuration = MAX_ANIM_DURATION;
    Vector3 m_StartingArrowPos{0};
    float m_Radius = 0;
    bool m_HintSFXPlayed = false;
};

ENUM_NAMES(DoughvaleOvenHint::RotateDirection, LEFT, NONE, RIGHT)

}
