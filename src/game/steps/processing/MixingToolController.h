#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

#include <optional>

namespace Engine {
class AudioClip;
class ClipPlayer;
}

namespace Kelto::Baking {

class BakingFlash;
class Bowl;
class MixingSceneSetup;
class MixingTool;
class ScalableMixture;

/// Sits on the mixing bowl: brings the tool down into the content, passes each stir to the content, shakes the bowl
/// while the child over-mixes, explodes and puts everything back, and lifts the tool out when the step closes. Its
/// observers hear every mixing event of the tool, and its own.
class MixingToolController : public SubjectObserver {
public:
    enum class eMixingEvent {
        Reset,
        MixingToolReady,
        MixingBegan,
        Mixing,
        MixingEnd,
        MixingStopped,
        MixingFinished,
        MixingExplosion,
        MixingToolReadyToExit,
        MixingToolRemoved,
        MixingExit
    };

    static constexpr float TOOL_MOVEMENT_VELOCITY = 650;
    static constexpr float TOOL_ROTATION_VELOCITY = 25;
    static constexpr float MIXING_TOOL_START_ANGLE = -15;
    static constexpr const char* EXPLOSION_ANIMATION_NAME = "explosion";
    static constexpr float TIME_BETWEEN_FAIL_AND_RESET = 0.5f;
    static constexpr float SHAKE_AMPLITUDE_MODIFIER = 20;
    static constexpr float SHAKE_SPEED_MODIFIER = 50;

    static void Describe(Fields<MixingToolController>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    virtual void Init(Ref<MixingTool> tool);
    virtual void MoveToolToBowl(Ref<MixingSceneSetup> sceneSetup);
    virtual void RemoveToolFromBowl();
    virtual void UnloadMixingTool();

    Ref<MixingTool> GetMixingTool() const { return m_MixingTool; }
    Ref<ScalableMixture> GetScalableMixture() const { return m_Mixture; }
    bool IsExploding() const { return m_IsExploding; }
    bool GetExplosionOnFail() const { return m_ExplosionOnFail; }
    float MixingRatio() const;

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

    virtual Vector3 GetMixingToolFadeAnchorDestinationInBowl(Ref<MixingTool> tool) const;
    virtual Vector3 UpdateMixingToolFadeAnchor() const;
    virtual void StopTweens();
    virtual void PositionToolToBowlTop();
    virtual void OnToolPositionnedOverMixture();
    virtual Vector3 GetMixingToolDestinationInBowl(Ref<MixingTool> tool) const;
    virtual void OnToolPositionnedInMixture();
    virtual void OnToolRemovedFromBowl();
    virtual void ResetMixture();
    virtual void Reset();
    virtual void PlayRandomSFX();
    virtual void PlayNextRandomSFX();
    virtual void StopRandomSFX();

    void Shake();
    void OnPlayExplosionAnimation();
    void UpdateFadeAnchorOnTool();
    /// The lowest that the tool may reach in the bowl: a little above the bottom of its near wall's picture.
    std::optional<float> FindFloor() const;
    /// The highest that the dragged part of the tool may be lifted: the top of the bowl's near wall.
    std::optional<float> FindRim() const;
    /// The leftmost and rightmost that the tool may reach: the sides of the inside of the bowl's mouth.
    std::optional<std::pair<float, float>> FindSides() const;
    /// The box of the bowl's mouth, whose round's lower edge is the near rim.
    std::optional<Bounds> FindMouth() const;
    /// Where the tool goes into the content, lowered as far as keeps its dragged part under the near rim.
    Vector3 KeepUnderRim(Vector3 destination) const;
    float GetVolumeRatio() const;
    void StopMixingClip();
    void Relay(eMixingEvent event);

    float m_ToolMovementVelocity = TOOL_MOVEMENT_VELOCITY;
    bool m_ExplosionOnFail = false;
    Ref<ClipPlayer> m_ExplosionAnimation;
    std::shared_ptr<AudioClip> m_ExplosionSFX;
    float m_TimeBetweenFailAndReset = TIME_BETWEEN_FAIL_AND_RESET;
    Ref<BakingFlash> m_FlashAnimation;
    std::shared_ptr<AudioClip> m_MixingSFX;
    std::vector<std::shared_ptr<AudioClip>> m_RandomSFX;
    bool m_PlayingRandomSFX = false;
    Ref<MixingTool> m_MixingTool;
    Ref<Bowl> m_Bowl;
    Ref<MixingSceneSetup> m_SceneSetup;
    Ref<ScalableMixture> m_Mixture;
    bool m_IsExploding = false;
    float m_ReplayabilityResetTimer = 0;
    std::string m_ExplosionAnimationName = EXPLOSION_ANIMATION_NAME;
    Vector3 m_InitialBowlPosition{0};
    bool m_InitialLiquidMixtureIsMixed = false;
    bool m_InitialPowderMixtureIsMixed = false;
    bool m_InitialMixedPowderMixtureIsMixed = false;
    float m_InitialLiquidMixtureRatio = 0;
    float m_InitialPowderMixtureRatio = 0;
    float m_InitialMixedPowerMixtureRatio = 0;
    Vector3 m_InitialMixedPowderLocalScale{0};
    /// The content's picture that the tool stands in and follows, and the tool's size and offset from it as it went in.
    Ref<SceneObject> m_FollowedContent;
    Vector3 m_ToolScaleInContent{1};
    Vector3 m_ToolOffsetFromContent{0};
};

ENUM_NAMES(MixingToolController::eMixingEvent, Reset, MixingToolReady, MixingBegan, Mixing, MixingEnd, MixingStopped,
           MixingFinished, MixingExplosion, MixingToolReadyToExit, MixingToolRemoved, MixingExit)

}
