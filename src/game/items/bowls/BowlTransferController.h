#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"
#include "game/items/BakingEnums.h"
#include "game/presentation/hints/GestureHints.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class Bowl;
class DynamicMixture;
class HintAnimation;
class IBowlTransferStep;
class InactivityObject;

/// Pours one bowl into another: the source is dragged or tapped onto the destination, glides to its transfer anchor,
/// tilts and pours, and what it holds moves across as its mixture's level drops. Observers hear an
/// `eBowlObjectEvent`, and no value after each transfer and after the glide back.
class BowlTransferController : public SubjectObserver {
public:
    enum class eBowlTransferState {
        NONE,
        IDLE,
        DRAGGED,
        MOVING_TO_TRANSFER_ANCHOR,
        POURING,
        MOVING_BACK_TO_ANCHOR,
        EXIT
    };
    enum class eBowlObjectEvent {
        DRAG_BEGAN,
        DRAG_RELEASE_OUTSIDE_TARGET_ZONE,
        DRAG_SUCCESSFUL,
        BACK_TO_IDLE,
        SEQUENCE_FINISHED,
        ADD_INGREDIENTS_START,
        POURING_DONE,
        READY_TO_POUR,
        POURING_STARTED,
        POURING_STOPPED
    };

    static constexpr float BOWL_MOVEMENT_DURATION = 0.5f;
    static constexpr float BOWL_DEPTH_OFFSET = 20;
    static constexpr float TARGET_RADIUS = 200;
    /// A bowl held this long over its destination without moving further than `HOLD_STILL_DISTANCE` pours into the
    /// container under it without being let go, also one taken there where a hand carried it, that never moves; over a
    /// tray of several, carried on, it pours nowhere on its way.
    static constexpr float HOLD_STILL_TIME = 0.2f;
    static constexpr float HOLD_STILL_DISTANCE = 20;
    /// How far inside the destination's dragging zone a hand lets the bowl go, so that a child who lets go a little
    /// short of it still pours.
    static constexpr float DROP_MARGIN = 40;
    /// How far behind the near wall of what it pours into a stream falls when nothing shows behind that wall.
    static constexpr float STREAM_BEHIND_WALL = 1;
    static constexpr const char* POURING_TAG = "BowlTransfer";

    static void Describe(Fields<BowlTransferController>& fields);

    float GetTransferPercentage() const { return std::abs(m_MinimumMixtureRatio - 1); }
    void SetTransferPercentage(float percentage);
    bool IsTransferCompleted() const;
    bool IsActive() const;
    void SetIsActive(bool isActive);
    const std::optional<eBowlTransferState>& GetBowlTransferState() const { return m_BowlTransferState; }
    void SetTransferFraction(float fraction) { m_TransferFraction = fraction; }
    void SetHintAnimationState(bool state);
    /// For a step that shows the way with a hand of its own: the bowl's hand shows no more, and the step's hand,
    /// when given, carries the bowl's pictures as the bowl's own would.
    void DisableHint(Ref<DoughvaleDragHint> showingHand = nullptr) {
        m_HintDisabled = true;
        m_ShowingHand = std::move(showingHand);
        SetHintAnimationState(false);
    }
    Ref<DynamicMixture> GetMixtureController() const { return m_MixtureController; }
    Ref<BakingTouchableObject> GetTouchableObject() const { return m_TouchableObject; }
    Ref<Bowl> GetDestinationBowl() const { return m_DestinationBowl; }
    /// Where a step shows the bowl, from its place in the scene.
    Vector3 GetBowlTransferOffset() const { return m_BowlTransferOffset; }
    /// How far `carried` is to move for the foot of its near wall to stand on the top of the near wall of `into`,
    /// centred over it, as a bowl is held over a tin to pour: measured on the pictures as they lie, wherever a hand
    /// may be carrying them now. None when either has no near wall drawn.
    static std::optional<Vector2> FindLiftOntoRim(SceneObject& carried, SceneObject& into);

    virtual bool IsReadyToExit() const;
    virtual void GetReadyToExit();
    virtual void InitBowlTransfer(Ref<SceneObject> bowlSceneAnchor, Ref<Bowl> destinationBowl);
    virtual void EnableBowlTransfer(bool enable);
    virtual void StartTransferSequence();
    virtual void MoveToTransferAnchor(bool ignoreInternalTransfer);
    /// Puts the bowl back on its anchor and takes back what the step's tables say it gave and received.
    virtual void ResetBowl(Ref<SceneObject> bowlAnchor, IngredientQuantities* ingredients,
                           IngredientQuantities* foodColoring);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void AfterFrame() override;

    /// While a hand shows the way to the destination, the bowl's pictures go with it, under its finger, as a child
    /// carries the bowl; its touch area stays where it waits.
    void CarryWithHand();
    virtual void StopInterpolationAnimation();
    virtual void Transfer(float transferedRatio);
    virtual void UpdateToNextState(std::optional<eBowlTransferState> nextState = std::nullopt);
    virtual void OnStateChanged(std::optional<eBowlTransferState> previousState);
    virtual void OnValidTouchBegan();
    virtual void OnTouchMoved();
    virtual void OnTouchEnd();
    virtual bool IsInDraggingZone() const;
    /// Where a drop pours: the middle of the destination's dragging zone, or else its transfer anchor.
    std::optional<Vector3> GetDropTarget() const;
    /// The middle of the bowl's body, which a child holds over what it is to pour into.
    Vector2 GetHeldMiddle() const;
    /// Let go or held still over the destination: the pour begins there, in the container under the bowl first.
    void PourWhereDropped();
    /// Pours once the bowl has rested over its destination, or one of its containers, for a moment.
    void PourWhereHeldStill();
    /// Points a drag hand from where the bowl is taken to where it is dropped, wherever the two stand on the counter.
    void AimHint();
    virtual void OnDraggedInsideZone() { UpdateToNextState(); }
    virtual void OnDraggedOutsideZone() { UpdateToNextState(eBowlTransferState::MOVING_BACK_TO_ANCHOR); }
    virtual void OnTransferStarted();
    virtual void OnTransferStopped();
    virtual void OnTransferFinished();
    virtual void MoveBowlToPourAnchor();
    /// Gives the stream of what this pours something to end on in the bowl that it pours into: its lid when that one
    /// is closed, and over a tray of cups the top of the cup being filled.
    void LandStream();
    /// Keeps the floor that the stream ends on over a tray of cups at the top of the cup that it fills; once that cup
    /// is full the floor stays there, for the last drops, until the pour into the next one begins.
    void FitCupFloor();
    /// Puts the stream of what this pours behind the near wall of the bowl that it pours into, in front of what that
    /// one holds, so that it is seen falling in over the rim rather than down the wall's outside.
    void SetStreamBehindNearWall();
    virtual void OnUpdateTopMixture();
    void OnUpdateTopLevel();
    virtual void OnTransitionFinished();
    virtual void MoveBowlBackToStartAnchor();
    virtual void OnTransferToBowlStarted();
    virtual void TransferIngredients(float transferedRatio);
    virtual void AddIngredientToDestinationBowl(const std::string& ingredientType, float quantity);
    virtual void RemoveIngredientFromBowl(const std::string& ingredientType, float quantity);
    virtual Routine DelaySFXStart(float delay);

    void Notify(eBowlObjectEvent event) { NotifyObservers(event); }
    void MoveToNextSubContainer() { UpdateToNextState(eBowlTransferState::MOVING_TO_TRANSFER_ANCHOR); }
    /// The glides of the bowl, which a step change or a reset stops where they are.
    void StopGlides();

    Ref<BakingTouchableObject> m_TouchableObject;
    float m_BowlMovementDuration = BOWL_MOVEMENT_DURATION;
    Vector3 m_AnchorRotation{0};
    std::shared_ptr<AudioClip> m_PouringLoopSFXStart;
    std::shared_ptr<AudioClip> m_PouringLoopSFXLoop;
    std::shared_ptr<AudioClip> m_PouringLoopSFXEnd;
    float m_PouringSFXDelay = 0;
    Ref<HintAnimation> m_HintAnimation;
    bool m_DisableHintAfterTransfer = false;
    Vector3 m_BowlTransferOffset{0};

    Ref<DynamicMixture> m_MixtureController;
    Vector3 m_InitialIngredientPosition{0};
    Vector3 m_InitialIngredientAngles{0};
    Vector3 m_TargetPosition{0};
    Ref<Bowl> m_Bowl;
    Ref<Bowl> m_DestinationBowl;
    Ref<SceneObject> m_BowlAnchor;
    /// The scale of what the finger takes as it rests on its anchor, where it comes back to: the anchor's own scale
    /// is already the bowl's, which the step set it out with.
    Vector3 m_RestingScale{1};
    Ref<InactivityObject> m_BowlInactivityObject;
    bool m_FirstTransferOnSubContainer = true;
    std::optional<eBowlTransferState> m_BowlTransferState = eBowlTransferState::IDLE;
    std::shared_ptr<IBowlTransferStep> m_RecipeStep;
    IngredientQuantities m_BowlContentCopy;
    /// The pieces given to the destination, taken back by a reset.
    OrderedMap<std::string, int> m_CopiedSpecialIngredients;
    bool m_MarkedForExit = false;
    float m_StartMixtureRatio = 0;
    float m_LastMixtureRatio = 0;
    float m_MinimumMixtureRatio = 0;
    bool m_TransferStartedInternally = true;
    bool m_DraggableTransfer = true;
    RoutineHandle m_PouringDelay;
    float m_TransferFraction = 0;
    bool m_HintDisabled = false;
    Ref<DoughvaleDragHint> m_ShowingHand;
    HandCarriedPictures m_HintCarry;
    std::optional<Vector2> m_HeldStillAt;
    /// What the stream ends on over a tray of cups; it follows the cup being filled, and stays level while the bowl
    /// tips.
    Ref<SceneObject> m_CupFloor;
    int m_CupFloorTurn = 0;
    float m_HeldStillFor = 0;
};

ENUM_NAMES(BowlTransferController::eBowlTransferState, NONE, IDLE, DRAGGED, MOVING_TO_TRANSFER_ANCHOR, POURING,
           MOVING_BACK_TO_ANCHOR, EXIT)
ENUM_NAMES(BowlTransferController::eBowlObjectEvent, DRAG_BEGAN, DRAG_RELEASE_OUTSIDE_TARGET_ZONE, DRAG_SUCCESSFUL,
           BACK_TO_IDLE, SEQUENCE_FINISHED, ADD_INGREDIENTS_START, POURING_DONE, READY_TO_POUR, POURING_STARTED,
           POURING_STOPPED)

/// The game's pour between bowls, which adds a run of liquid sounds while the pour plays.
class DoughvaleBowlTransferController : public BowlTransferController {
public:
    static constexpr float LIQUID_SFX_PERIOD = 0.17f;
    static constexpr float LIQUID_SFX_DELAY = 0.1f;
    /// How far a finger may slide on the bowl and still have tapped it.
    static constexpr float TAP_DISTANCE = 24;

    static void Describe(Fields<DoughvaleBowlTransferController>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    Routine DelaySFXStart(float delay) override;
    void OnValidTouchBegan() override;
    void OnDraggedInsideZone() override;
    void OnDraggedOutsideZone() override;

private:
    void PlayLetGoSFX() const;

    std::vector<std::shared_ptr<AudioClip>> m_LiquidSFX;
    /// Played as the child takes the bowl.
    std::shared_ptr<AudioClip> m_TouchBeganSFX;
    /// Played as the child lets the bowl go, over what it pours into or elsewhere, before it glides on.
    std::shared_ptr<AudioClip> m_LetGoSFX;
    /// Where the finger took the bowl.
    Vector3 m_TouchBeganAt{0};
    bool m_IsLiquidAnimPLaying = false;
    int m_LiquidAnimSFXIndex = 0;
};

}
