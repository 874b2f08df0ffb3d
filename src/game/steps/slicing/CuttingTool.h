#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/pausing/StoppableRoutine.h"
#include "game/recipe/appliances/ApplianceTool.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class BakingTouchableObject;

/// A knife that cuts from where it stands to a target, as a ratio from 0 to 1 that never goes back. A drag counts
/// only along the cut; let go past the auto-complete ratio and the knife ends the cut by itself. On its own it never
/// advances from touches: the regular and the fine knife do.
class CuttingTool : public ApplianceTool {
public:
    enum class eCuttingEvents { ToolTouchBegan, ToolMoved, ToolTouchEnded, TargetReached, CuttingStopped };

    static constexpr float AUTO_COMPLETE_SLICING_VELOCITY = 150;
    static constexpr float SFX_RATIO_THRESHOLD = 0.2f;
    static constexpr const char* SLICING_LOOP_TAG = "Slicing";
    /// How far along the cut the blade dips, in world units, and how long it takes to settle, under a finger that
    /// lands on the knife: a tap that does not drag is seen and heard at once.
    static constexpr float TOUCH_DIP = 14;
    static constexpr float TOUCH_DIP_SECONDS = 0.3f;
    /// How long the blade nudges down its cut for a finger that landed beside the knife, and how many times.
    static constexpr float BESIDE_NUDGE_SECONDS = 0.6f;
    static constexpr int BESIDE_NUDGES = 3;
    /// Taken where a hand draws it along the cut, the knife goes at most this far: the cut ends with the child's own
    /// move or release, never inside the press.
    static constexpr float MOST_TAKEN_RATIO = 0.99f;
    /// How far back against the cut the finger goes before the knife refuses, in world units: a finger that wobbles
    /// where it landed is not refused.
    static constexpr float WRONG_WAY_DISTANCE = 24;
    /// How far across the cut the blade shakes as it refuses, and for how long; it refuses at most once in this time.
    static constexpr float WRONG_WAY_SHAKE = 16;
    static constexpr float WRONG_WAY_SECONDS = 0.5f;

    static void Describe(Fields<CuttingTool>& fields);
    /// Hands the old knife's place to the knife of the appliance: the old one's parent, or the fallback where it had
    /// none or there is no old knife, its local position and whether it took touches. The old knife moves out of the
    /// way to the screen's own object and is destroyed. The new knife, or none when the appliance is no knife.
    static Ref<CuttingTool> TakeOverFrom(const Ref<CuttingTool>& old, const Ref<ApplianceTool>& appliance,
                                         Ref<SceneObject> fallbackParent, SceneObject& screen);

    float GetCuttingRatio() const { return m_CurrentRatio; }
    /// Where the knife stood when its cut started, where it waits for the finger.
    Vector3 GetStartPosition() const { return m_StartPosition; }
    float GetCurrentTargetRatio() const { return m_CurrentTargetRatio; }
    virtual float GetAutoCompleteSlicingVelocity() const { return m_AutoCompleteSlicingVelocity; }
    float GetBladeWidth() const { return m_BladeWidth; }
    Ref<KeltoSprite> GetSprite() const { return m_Sprite; }
    Ref<BakingTouchableObject> GetTouchableObject() const { return m_TouchableObject; }
    bool IsSlicing() const { return m_IsSlicing; }
    bool IsAutoCompleting() const { return m_IsAutoCompleting; }
    int GetSFXPlayCount() const { return m_SFXPlayCount; }
    /// How many times the knife has refused a finger that pushed it against its cut.
    int GetRefusals() const { return m_Refusals; }

    /// A finger landed beside the knife while it waits for its cut: the blade nudges down the cut a few times, with
    /// that sound, so that the child sees what to take.
    void AnswerTouchBeside(const std::shared_ptr<AudioClip>& sound);
    /// A finger landed on the knife while it takes no cut: its blade dips down a little, with its touch sound.
    void AnswerTouchWhileBusy();

    void Reset() override;
    void EnableAppliance(bool enabled) override;
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    /// From where the knife stands now.
    virtual void StartSlicing(Vector3 target);
    virtual void StopSlicing() { m_IsSlicing = false; }
    /// Flat distance from the knife to its blade's sprite.
    virtual float DistanceToCuttingPoint() const;
    virtual void MoveTowardsTarget(float ratio);
    virtual void AutoCompleteCut();

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

    virtual void OnToolReachedTargetRatio();
    virtual void OnToolMoved() {}
    virtual void OnToolTouchBegan();
    virtual void OnToolTouchMoved();
    virtual void OnToolTouchEnded();
    virtual void SetTargetRatio(Vector3 touch);
    virtual void PlaySlicingSFX();
    virtual void StopSlicingSFX();

    bool IsMovingTowardsTarget(Vector3 position) const;
    /// Catches up with the target ratio at that speed.
    void AdvanceAt(float velocity);
    /// Taken where a hand drew it `drawn` away from where it waits, the knife goes as far along the cut as it was
    /// drawn, so that it stays under the finger, and counts as having cut that far.
    void TakeWhereDrawn(Vector2 drawn);
    /// The blade dips a little along the cut and the touch sound plays, as a finger lands on the knife.
    void DipUnderFinger();
    /// The blade dips a little along the cut and springs back, that many times over.
    void DipAlongTheCut(float seconds, int vibrato);
    /// Pushed back against its cut, the knife shakes its blade across it with a sound, as if to say no: the cut goes
    /// the other way.
    void RefuseWrongWay(Vector3 touch);
    /// The blade is pushed by `offset`, in the world, and springs back to where it rests, never adding to a push still
    /// settling.
    void PunchBlade(Vector2 offset, float seconds, int vibrato);
    Vector3 GetTouchPosition() const;

    Ref<BakingTouchableObject> m_TouchableObject;
    std::vector<std::shared_ptr<AudioClip>> m_CuttingSFX;
    std::shared_ptr<AudioClip> m_SlicingLoopSFX;
    std::shared_ptr<AudioClip> m_TouchBeganSFX;
    std::shared_ptr<AudioClip> m_WrongWaySFX;
    Vector3 m_BladeRest{0};
    float m_PunchStartedAt = -1000;
    float m_PunchSeconds = 0;
    float m_RefusedAt = -1000;
    int m_Refusals = 0;
    std::vector<std::shared_ptr<AudioClip>> m_OrderedEndOfCutSFX;
    bool m_UseSFXPerCut = false;
    int m_SFXPerCut = 1;
    bool m_IsPlayingSLicingSFX = false;
    float m_CurrentRatio = 0;
    bool m_IsSlicing = false;
    Vector3 m_StartPosition{0};
    Vector3 m_TargetPosition{0};
    Vector3 m_ProjectedTargetPosition{0};
    float m_DistanceToTarget = 0;
    float m_CurrentTargetRatio = 0;
    float m_LastMovedFrameTime = 0;
    Vector3 m_StartTouch{0};
    bool m_RandomizeSFX = false;
    float m_AutoCompleteRatio = 1;
    float m_AutoCompleteSlicingVelocity = AUTO_COMPLETE_SLICING_VELOCITY;
    float m_BladeWidth = 0;
    bool m_IsAutoCompleting = false;
    Ref<KeltoSprite> m_Sprite;
    int m_SFXPlayCount = 0;
    float m_SFXIterator = SFX_RATIO_THRESHOLD;
};

ENUM_NAMES(CuttingTool::eCuttingEvents, ToolTouchBegan, ToolMoved, ToolTouchEnded, TargetReached, CuttingStopped)

/// Trails the child's finger at a steady pace while its blade saws from side to side.
class RegularKnife : public CuttingTool {
public:
    static constexpr float SLICING_REGULAR_KNIFE_VELOCITY = 150;
    static constexpr float SIDE_SLICING_VELOCITY = 200;

    static void Describe(Fields<RegularKnife>& fields);

    float GetAutoCompleteSlicingVelocity() const override { return m_SideSlicingVelocity; }

protected:
    void EachFrame() override;
    void OnToolMoved() override;
    void OnToolTouchBegan() override;
    void OnToolTouchMoved() override;

    float m_SlicingVelocity = SLICING_REGULAR_KNIFE_VELOCITY;
    Ref<SceneObject> m_ToolObject;
    Vector3 m_Displacement{0};
    float m_SideSlicingVelocity = SIDE_SLICING_VELOCITY;
    float m_SideSlicingTime = 0;
};

/// Follows the child's finger at once, with a run of short slicing sounds in place of the loop.
class FineKnife : public CuttingTool {
public:
    static constexpr float DEFAULT_SFX_DELAY = 0.15f;

    static void Describe(Fields<FineKnife>& fields);

protected:
    void WhenDestroyed() override;
    void OnToolTouchMoved() override;
    void OnToolTouchEnded() override;
    void PlaySlicingSFX() override;
    void StopSlicingSFX() override;

    Routine PlaySequence();

    std::vector<std::shared_ptr<AudioClip>> m_CuttingSequentialSFX;
    float m_SFXDelay = 0;
    int m_AnimSFXIndex = 0;
    StoppableRoutine m_SequenceRoutine;
};

}
