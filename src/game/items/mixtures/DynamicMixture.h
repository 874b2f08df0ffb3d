/*
 * Declares the contract and shared state of a content that pours out of a tilted container. One
 * state value drives the public answers: any state other than `IDLE` counts as pouring, while the
 * flow itself is tracked by a separate flag. Ratios, tilt speeds and side segments sit in
 * protected fields, so a subclass can replace a step of the pour and still work on the same data.
 * Most per-object settings start from the constants at the top of the class and may then differ
 * from mixture to mixture.
 */
#pragma once

#include "framework/presentation/geometry/Line.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/pouring/IPouring.h"

namespace Engine {
// Known here by name only, as the class holds them through `Ref`; a source file that calls into
// one needs its full header.
class ClipPlayer;
class EdgeCollider2D;
class Renderer;
}

namespace Kelto::Baking {

class BaseBowlTransferAnimation;
class PouringTilt;
class VolumeMixingBowl;

/// The content of a container that is tilted to pour: it tilts in, flows out over its lip at a fixed rate while the
/// tilt holds, and tilts back. Observers hear an `ePouringEvent`.
class DynamicMixture : public BowlContent, public IPouring {
public:
    // `IDLE` is the only state in which `IsPouring` is false, so preparing to pour already counts.
    // To learn whether content is flowing, ask `IsContentPouringOut`.
    enum class ePouringState { IDLE, PREPARE_POURING, POURING_IN, POURING_OUT };
    enum class ePouringEvent {
        PREPARE_POURING_STARTED,
        POURING_IN_STARTED,
        POURING_OUT_STARTED,
        MIXTURE_RATIO_CHANGED,
        POURING_MIXTURE_RATIO_CHANGED
    };

    // This and the next three constants are starting values for per-object fields. Changing one
    // moves the default of every mixture that sets no value of its own.
    static constexpr float LIQUID_FILL_TRESHOLD = 0.05f;
    static constexpr float FULL_BOWL_RATIO = 0.8f;
    static constexpr float ROTATION_SPEED_WHEN_NOT_POURING = 4;
    static constexpr float ROTATION_SPEED_WHEN_POURING = 1;
    static constexpr float UNIQUE_SLOPE_DIFFERENCE_PERMITTED = 0.01f;
    static constexpr float STOP_MARGIN = 0.05f;

    static void Describe(Fields<DynamicMixture>& fields);

    void EnableTransfer(bool enabled) override;
    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    Vector3 GetBottomPosition() const override;
    float GetBowlMinWidth() const override;

    void BeginPouring() override;
    void PausePouring() override;
    bool IsPouring() const override { return m_PouringState != ePouringState::IDLE; }

    /// Back to that ratio, with the pour and its stream over.
    virtual void Reset(float ratio);
    // Keeps the present ratio and does not empty the container: at 0.6 it calls `Reset(0.6)`. The
    // call is virtual, so a subclass that overrides the `float` form changes this one too.
    // Overriding just one of the two hides the other by name in that subclass.
    void Reset() override { Reset(m_CurrentMixRatio); }
    virtual void EnablePouring(bool isEnabled);
    /// A ratio given from outside takes the content's multiplier once.
    virtual void SetMixtureRatio(float ratio, bool isFromOutside = true);
    virtual Vector3 GetPositionAtRatio(float ratio) const;

    float GetCurrentMixtureRatio() const { return m_CurrentMixRatio; }
    /// The picture of the mixture itself, which its tint colours.
    Ref<Renderer> GetLiquidAssetRenderer() const { return m_LiquidAssetRenderer; }
    float GetMinimumMixtureRatio() const { return m_MinimumMixtureRatio; }
    // Stored as given, with no clamping and no comparison with the full ratio, so the caller has
    // to keep it in range. The two setters below store their values in the same way.
    void SetMinimumMixtureRatio(float ratio) { m_MinimumMixtureRatio = ratio; }
    float GetLiquidFullRatio() const { return m_LiquidFullRatio; }
    void SetLiquidFullRatio(float ratio) { m_LiquidFullRatio = ratio; }
    float GetTotalPrepAnimationTime() const { return m_TotalPrepAnimationTime; }
    void SetTotalPrepAnimationTime(float seconds) { m_TotalPrepAnimationTime = seconds; }
    ePouringState GetPouringState() const { return m_PouringState; }
    bool IsContentPouringOut() const { return m_IsContentPouringOut; }
    Ref<BaseBowlTransferAnimation> GetTransferAnimation() const { return m_TransferAnimation; }
    Ref<PouringTilt> GetPouringTilt() const { return m_PouringTilt; }
    Vector3 GetLowestPoint() const;
    void ResetSubContainerAction();
    /// The callback runs at the end of each tilt-back until `ResetSubContainerAction`.
    void NextSubContainer(Callback<> callback);
    // Hands out the member itself and not a copy. The reference shows later updates and must not
    // outlive the mixture; copy the list to keep a snapshot.
    const std::vector<Line>& GetReferenceLines() const { return m_UpdatedSegmentsRef; }
    /// The container's left side where it stands now, moved or not since the mixture last rose.
    std::vector<Line> GetCurrentReferenceLines() const;

    static std::vector<Line> RetrieveUniqueSegments(const std::vector<Vector2>& points);

protected:
    void WhenCreated() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

    // The result is a raw pointer that can be null. One that points into `lines` is no longer
    // valid once that vector is changed or destroyed, so it should not be stored.
    static const Line* FindSegment(const std::vector<Line>& lines, float y);
    static bool IsWithinSegmentY(const Line& line, float y);
    static float GetPathDistance(const std::vector<Line>& lines);
    virtual float CalculateSideAngle() const;
    virtual void UpdatePouring();
    // A subclass can override this answer, whereas the public `IsContentPouringOut` is not virtual
    // and keeps reading the plain flag. The two may therefore differ in a subclass.
    virtual bool OnContentPouringOut() const { return m_IsContentPouringOut; }
    virtual void UpdateLines();
    virtual void StartPouringAnimation();
    virtual void StopPouringAnimation();
    void Notify(ePouringEvent event) { NotifyObservers(event); }

    Ref<ClipPlayer> m_PouringAnimation;
    std::string m_PouringInAnimation;
    std::string m_PouringOutAnimation;
    Ref<SceneObject> m_RotationComponent;
    bool m_Pausable = true;
    float m_RotationSpeedWhileNotPouring = ROTATION_SPEED_WHEN_NOT_POURING;
    float m_RotationSpeedWhilePouring = ROTATION_SPEED_WHEN_POURING;
    Ref<PouringTilt> m_PouringTilt;
    Ref<EdgeCollider2D> m_RefPath;
    Ref<EdgeCollider2D> m_FacingPath;
    float m_FillLiquidTreshold = LIQUID_FILL_TRESHOLD;
    float m_LiquidFullRatio = FULL_BOWL_RATIO;
    float m_TransferSpeed = 0.5f;
    Ref<VolumeMixingBowl> m_Volume;
    Ref<Renderer> m_LiquidAssetRenderer;
    Ref<BaseBowlTransferAnimation> m_TransferAnimation;
    bool m_SetAnimationPrepTime = false;
    float m_TotalPrepAnimationTime = 0;
    float m_CurrentMixRatio = 0;
    float m_BowlSideAngle = 0;
    float m_RefPathDistance = 0;
    bool m_PouringStarted = false;
    bool m_StopPouringStarted = false;
    bool m_IsContentPouringOut = false;
    float m_MinimumMixtureRatio = 0;
    float m_CurrentPrepAnimationTime = 0;
    // Starts at `IDLE`, so a mixture reports no pour until something changes this field.
    ePouringState m_PouringState = ePouringState::IDLE;
    std::vector<Line> m_UniqueSegmentsOnRef;
    std::vector<Line> m_UniqueSegmentsOnFacingPath;
    // Empty until first filled, and `GetReferenceLines` then returns an empty list. A caller
    // should check before it takes a first or last segment.
    std::vector<Line> m_UpdatedSegmentsRef;
    std::vector<Line> m_UpdatedSegmentsFacingPath;
    Callback<> m_NextSubContainerAction;
};

/// A poured content with no surface of its own to draw.
class DynamicSolidMixture : public DynamicMixture {
public:
    static void Describe(Fields<DynamicSolidMixture>&) {}
};

// Both lists repeat the enumerators by hand, so a value added, renamed or removed in the class has
// to be changed here as well.
ENUM_NAMES(DynamicMixture::ePouringState, IDLE, PREPARE_POURING, POURING_IN, POURING_OUT)
ENUM_NAMES(DynamicMixture::ePouringEvent, PREPARE_POURING_STARTED, POURING_IN_STARTED, POURING_OUT_STARTED,
           MIXTURE_RATIO_CHANGED, POURING_MIXTURE_RATIO_CHANGED)

}
