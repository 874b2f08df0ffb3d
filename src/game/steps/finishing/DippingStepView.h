#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/sweets/IDippable.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto {
struct TouchEvent;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class Bowl;
class Dessert;
class HintAnimation;

/// The child coats something by dipping it in a bowl: the dessert itself, or, with "useApplianceForDipping", the
/// tool that carries it.
class DippingRecipeStep : public RecipeStep {
public:
    static constexpr const char* USE_APPLIANCE_ATTRIBUTE_KEY = "useApplianceForDipping";

    void LoadStep(const XmlNode& element) override;

    bool UseApplianceForDipping() const { return m_UseApplianceForDipping; }

private:
    bool m_UseApplianceForDipping = false;
};

/// Where the dipping screen shows the dessert, the bowl and the tool.
class DippingSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<DippingSceneSetup>& fields);

    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }
    Ref<SceneObject> GetBowlAnchor() const { return m_BowlAnchor; }
    Ref<SceneObject> GetApplianceAnchor() const { return m_ApplianceAnchor; }
    bool GetMoveBowlIntoScene() const { return m_MoveBowlIntoScene; }

private:
    Ref<SceneObject> m_DessertAnchor;
    Ref<SceneObject> m_BowlAnchor;
    Ref<SceneObject> m_ApplianceAnchor;
    bool m_MoveBowlIntoScene = true;
};

/// A tool that comes out of the bowl with a chunk of its coating on it.
class DippingTool : public ApplianceTool, public IDippable {
public:
    static void Describe(Fields<DippingTool>& fields);

    void RevealDippingLayer(Color color) override;
    void HideDippingLayer() override;
    bool IsDipped() override;

protected:
    void WhenDestroyed() override;

    Ref<SceneObject> m_ChunkContainer;
    Ref<Sprites::KeltoSprite> m_Chunk;
};

/// Carries a dippable thing from the child's finger into a bowl: over the bowl, down to the bottom of its contents,
/// up again, and back to where it was taken from.
class DippingController : public SubjectObserver {
public:
    enum class eDippingState {
        NONE,
        IDLE,
        DRAGGED,
        MOVE_TO_DROP_ANCHOR,
        MOVE_TO_CONTAINER_ANCHOR,
        DIP_IN,
        DIP_OUT,
        EXIT
    };
    enum class eDippingEvent {
        DRAG_BEGAN,
        DRAG_RELEASE_OUTSIDE_TARGET_ZONE,
        DRAG_SUCCESSFUL,
        BACK_TO_IDLE,
        SEQUENCE_FINISHED,
        DIP_COMPLETED,
        DIP_SEQUENCE_COMPLETED,
        READY_TO_FINISH
    };
    using InterpolationAnimation = Kelto::Animations::Interpolation::InterpolationAnimation;

    static constexpr float INGREDIENT_POSITIONER_DEPTH_OFFSET = -20;
    static constexpr float TARGET_RADIUS = 200;
    static constexpr float ANIMATION_TIME = 0.3f;
    static constexpr float ANIMATION_SPEED = 300;

    static void Describe(Fields<DippingController>& fields);

    bool IsActive() const;
    void SetIsActive(bool isActive);
    Ref<BakingTouchableObject> GetTouchableObject() const { return m_TouchableObject; }
    /// What shows the way while it waits to be taken up, as the arrow that bows from it into the pot.
    Ref<HintAnimation> GetHint() const { return m_Hint; }
    std::optional<eDippingState> GetCurrentState() const { return m_CurrentState; }
    /// The pot that it is dipped into, once the step has set it up.
    Ref<Bowl> GetBowl() const { return m_Bowl; }
    /// How it is turned in the pot.
    Vector3 GetDippingAngle() const { return m_DippingAngle; }
    /// Whether it goes into the pot turned over, rather than only tipped.
    bool IsTurnedOver() const;
    Vector3 GetInitialPosition() const;
    void SetInitialPosition(Vector3 position) { m_InitialPosition = position; }
    /// How much deeper than where it lies it is drawn down in the pot, as its dip puts it there, behind the pot's near
    /// rim; none before the pot is known.
    std::optional<float> FindDepthDownInBowl() const;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    virtual void Init(Ref<Bowl> bowl);
    virtual void OnStepChange();
    virtual bool IsReadyToExit();
    virtual void Reset() {}

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    virtual void OnMoved();
    virtual void OnTouchEnd();
    virtual void StopInterpolationAnimation();
    virtual void UpdateToNextState(std::optional<eDippingState> nextState = std::nullopt);
    virtual void OnStateChanged(std::optional<eDippingState> previousState);
    virtual void OnDraggedInsideZone();
    virtual void OnDraggedOutsideZone();
    virtual void MoveToContainerAnchor();
    virtual void OnMovedToContainerAnchor(Ref<SceneObject> movedObject);
    virtual void MoveToDropAnchor();
    virtual void OnMovedToDropAnchor(Ref<SceneObject> movedObject);
    virtual void OnDippingSequenceCompleted();
    virtual void DipIn();
    virtual void OnDipInCompleted(Ref<SceneObject> movedObject);
    virtual void DipOut();
    virtual void OnDipOutCompleted(Ref<SceneObject> movedObject);
    virtual void OnAnimationSequenceFinished();
    virtual void OnTransitionEnded(Ref<SceneObject> movedObject);
    virtual void OnAnimationSequenceCompleted();
    virtual void OnValidTouchBegan();
    virtual bool IsInDraggingZone();

    /// Glides the moved object to a pose, at the controller's pace, and calls back on arrival.
    void MoveTo(Vector3 position, Vector3 angles, float duration, Callback<void(Ref<SceneObject>)> arrived);
    float DurationTo(Vector3 position) const;
    Ref<RecipeItem> GetRecipeItem() const;
    void SetDepth(float depth);
    /// How far the moved object comes down, turned over to its dipping angle, for its lowest drawn point to be where it
    /// is unturned: one turned over about its middle would otherwise wait high over the pot.
    float FindTurnedDrop() const;

    Ref<BakingTouchableObject> m_TouchableObject;
    bool m_CenterAssetInBowl = false;
    bool m_IsMultiComponent = false;
    Vector3 m_DippingAngle{0};
    /// Heard as the child takes the treat up.
    std::shared_ptr<AudioClip> m_PickUpSFX;
    std::shared_ptr<AudioClip> m_DippedSFX;
    std::shared_ptr<AudioClip> m_SequenceEndedSFX;
    Ref<HintAnimation> m_Hint;
    float m_AnimationTime = ANIMATION_TIME;
    float m_AnimationSpeed = ANIMATION_SPEED;
    std::optional<eDippingState> m_CurrentState = eDippingState::NONE;
    Ref<SceneObject> m_BowlAnchor;
    Vector3 m_InitialPosition{0};
    Vector3 m_InitialAngles{0};
    Vector3 m_TargetPosition{0};
    /// How far under the bowl's anchor the turned object waits, taken as the child picks it up.
    float m_TurnedDrop = 0;
    Ref<Bowl> m_Bowl;
    Ref<InterpolationAnimation> m_CurrentAnimation;
    Ref<SceneObject> m_ObjectTransform;
};

ENUM_NAMES(DippingController::eDippingState, NONE, IDLE, DRAGGED, MOVE_TO_DROP_ANCHOR, MOVE_TO_CONTAINER_ANCHOR, DIP_IN,
           DIP_OUT, EXIT)
ENUM_NAMES(DippingController::eDippingEvent, DRAG_BEGAN, DRAG_RELEASE_OUTSIDE_TARGET_ZONE, DRAG_SUCCESSFUL,
           BACK_TO_IDLE, SEQUENCE_FINISHED, DIP_COMPLETED, DIP_SEQUENCE_COMPLETED, READY_TO_FINISH)

/// The dipping screen: it picks what is dipped, brings the bowl and the dessert in, and finishes the step once the
/// coated thing is back in its place.
class DippingStepViewBase : public RecipeStepView<DippingRecipeStep> {
public:
    static constexpr const char* EVENT_DIP_COMPLETED = "DIP_COMPLETED";

    static void Describe(Fields<DippingStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewOpened() override;

    Ref<DippingSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<DippingSceneSetup>(); }
    Ref<Bowl> GetBowl() const { return m_Bowl; }
    Ref<Dessert> GetDessert() const { return m_Dessert; }
    Ref<RecipeItem> GetDippableObject() const { return m_DippableObject; }

protected:
    void WhenDestroyed() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnItemDisplayStarted() override;
    void Reset() override;
    void OnStepStarted() override;
    void OnStepChanged() override;

    virtual void OnDipping();
    virtual void OnDippingSequenceCompleted();
    Ref<DippingController> GetController() const;
    void HideCoat() const;

    Ref<Bowl> m_Bowl;
    Ref<Dessert> m_Dessert;
    Ref<RecipeItem> m_DippableObject;
};

/// The screen of the dipping step.
class DippingStepView : public DippingStepViewBase {};

/// The game's dipping screen: a hand shows the way from the tool to the bowl.
class DoughvaleDippingStepView : public DippingStepViewBase {
public:
    /// How deep the hand takes what it carries into the bowl, as a share of the bowl's dropping zone's height,
    /// before it lifts it out again.
    static constexpr float HINT_DIP_SHARE = 0.25f;
    /// How far above the bottom of the bowl's picture what the hand carries stays, down in the bowl.
    static constexpr float HINT_DIP_CLEARANCE = 10;

    static void Describe(Fields<DoughvaleDippingStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnStepStarted() override;
    void AfterFrame() override;

    virtual void StartHandHint();
    /// A finger on the pot or jar while what is dipped waits: it wobbles with a sound, and the hand shows what to take.
    void OnFingerLanding(const TouchEvent& touch);
    /// Points the hand from the dessert or tool, as it stands now, into the bowl and out.
    void AimHandHint();
    /// The hand carries the pictures of the dessert or tool that it shows the way, while it waits to be taken: one
    /// that goes into the pot turned over is turned over on its way there, as the dip turns it.
    void CarryWithHand();
    /// How far the hand has turned what it carries now, in degrees.
    float FindHintTurn();

    Ref<DoughvaleDragHint> m_DragHint;
    HandCarriedPictures m_HintCarry;
    /// How far the hand turns what it carries by the time it is over the pot, in degrees, and how much of its way
    /// there it has gone in this showing, 0 to 1.
    float m_HintTurn = 0;
    float m_HintTurnShare = 0;
};

}
