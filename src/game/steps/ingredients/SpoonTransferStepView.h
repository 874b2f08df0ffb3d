#pragma once

#include "game/items/cupcakes/SpoonTransferAnchor.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
class ClipPlayer;
}
namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}
namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class HintAnimation;
class MixedFruits;
class SpoonTransferAnimation;

/// The child fills the places of a plate from a bowl, a spoonful at a time.
class SpoonTransferRecipeStep : public RecipeStep {};

/// Where the plate and the bowl stand, and where the hand's way starts.
class SpoonTransferSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<SpoonTransferSceneSetup>& fields);

    Ref<SceneObject> GetReceiverAnchor() const { return m_ReceiverAnchor; }
    Ref<SceneObject> GetGiverAnchor() const { return m_GiverAnchor; }
    Ref<SceneObject> GetHintStartAnchor() const { return m_HintStartAnchor; }

private:
    Ref<SceneObject> m_ReceiverAnchor;
    Ref<SceneObject> m_GiverAnchor;
    Ref<SceneObject> m_HintStartAnchor;
};

/// What the bowl shows of its contents, told of each scoop.
class SpoonBowl : public Component {
public:
    virtual void Copy() {}
    virtual void Reset() {}
    virtual void OnScoopAnimation() {}
};

/// A blender's jar, shown as it stands once the blending is over.
class SpoonBowlBlender : public SpoonBowl {
public:
    static void Describe(Fields<SpoonBowlBlender>& fields);

    void Reset() override;

protected:
    void WhenStarted() override { Reset(); }

    Ref<Engine::ClipPlayer> m_Animation;
    std::string m_EndAnimationName = "mix_end";
};

/// Fruit packs that go one by one, a pack a scoop.
class SpoonBowlFruits : public SpoonBowl {
public:
    static void Describe(Fields<SpoonBowlFruits>& fields);

    void Copy() override;
    void Reset() override;
    void OnScoopAnimation() override;
    int GetScoopCount() const { return m_ScoopCount; }

protected:
    std::vector<Ref<MixedFruits>> m_MixedFruitsPacks;
    int m_ScoopCount = 0;
};

/// A place that plays a clip, once, as its spoonful comes.
class SpoonTransferAnchorAnimation : public SpoonTransferAnchor {
public:
    static void Describe(Fields<SpoonTransferAnchorAnimation>& fields);

    void OnTransferStarted() override;
    void OnTransferCompleted() override {}
    void Empty() override;

protected:
    void WhenCreated() override;

    std::string m_AnimationName;
    Ref<Engine::ClipPlayer> m_Animation;
    bool m_AnimationPlayed = false;
};

/// A place whose filling shows once its spoonful comes.
class SpoonTransferAnchorSprite : public SpoonTransferAnchor {
public:
    static void Describe(Fields<SpoonTransferAnchorSprite>& fields);

    void OnTransferStarted() override;
    void OnTransferCompleted() override {}
    void Empty() override;

protected:
    void WhenStarted() override;
    void HideSprite();

    Ref<Sprites::KeltoSprite> m_Sprite;
};

/// A bowl and its spoon. The spoon scoops by itself; the child drags it over a place, where it glides, tips its
/// spoonful, comes back and scoops again, until no place is left to fill.
class BowlAndSpoon : public RecipeItem {
public:
    enum class eObjectState {
        NONE,
        SCOOP_INGREDIENTS,
        IDLE,
        DRAGGED,
        MOVE_BACK_TO_START_ANCHOR,
        MOVE_TO_CONTAINER_ANCHOR,
        ADD_INGREDIENTS,
        EXIT
    };
    enum class eObjectEvent {
        SCOOP_INGREDIENTS_START,
        DRAG_BEGAN,
        DRAG_RELEASE_OUTSIDE_TARGET_ZONE,
        DRAG_SUCCESSFUL,
        BACK_TO_IDLE,
        SEQUENCE_FINISHED,
        ADD_INGREDIENTS_START
    };
    using OnAnimationSequenceOver = Callback<>;
    using InterpolationAnimation = Kelto::Animations::Interpolation::InterpolationAnimation;

    static constexpr float INGREDIENT_POSITIONER_DEPTH_OFFSET = -20;
    static constexpr float MOVE_TO_START_VELOCITY = 700;
    static constexpr float ANIMATION_TIME = 0.3f;
    static constexpr float ANIMATION_DISTANCE = 400;
    /// A finger that stays within this many units for `REST_TIME` seconds has come to rest where it means to pour.
    static constexpr float REST_SPAN = 12;
    static constexpr float REST_TIME = 0.2f;
    /// How much the spoon swells, and for how long, when a finger presses it while it is busy.
    static constexpr float BUSY_WOBBLE = 0.12f;
    static constexpr float BUSY_WOBBLE_SECONDS = 0.4f;

    static void Describe(Fields<BowlAndSpoon>& fields);

    OnAnimationSequenceOver m_OnAnimationOver;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    /// Fills the bowl again, as it was before any scoop.
    void Reset() override;

    virtual void Init(ISpoonTransferReceiver* receiver);
    virtual void Begin();
    virtual void UpdateToNextState(std::optional<eObjectState> nextState = std::nullopt);

    bool IsActive() const;
    void SetIsActive(bool isActive);
    /// Whether the spoon scoops, glides or pours by itself, and so cannot be taken.
    bool IsBusy() const;
    const std::optional<eObjectState>& GetCurrentState() const { return m_CurrentState; }
    Ref<BakingTouchableObject> GetSpoon() const { return m_Spoon; }
    Ref<SpoonBowl> GetSpoonBowl() const { return m_SpoonBowl; }
    float GetAnimationTime() const { return m_AnimationTime; }
    /// How long the glide to a place that far away takes.
    float GlideDuration(float distance) const { return distance * m_AnimationTime / ANIMATION_DISTANCE; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    virtual void OnStateChanged(std::optional<eObjectState> previousState);
    virtual void ScoopIngredients();
    virtual void MoveToContainerAnchor();
    virtual void OnMovedToContainerAnchor(Ref<SceneObject> movedObject);
    virtual void MoveBackToStartAnchor();
    virtual void OnMovedBackToStartAnchor();
    virtual void AddIngredients();
    virtual void OnAddIngredientsAnimationStarted();
    virtual void OnAddIngredientsAnimationEnded();
    virtual void OnAnimationSequenceFinished();
    virtual void OnIngredientsAdded();
    virtual void OnSpoonBackToStartAnchor(Ref<SceneObject> movedObject);
    virtual void OnAnimationSequenceCompleted();
    virtual void OnValidTouchBegan();
    virtual void OnTouchMoved();
    virtual void OnTouchEnd();
    virtual bool IsInDraggingZone();
    virtual void OnDraggedOutsideZone();

    void Notify(eObjectEvent event) { NotifyObservers(event); }
    /// The spoon has come to the place that the receiver holds as its current one: it counts as filled, and the spoon
    /// leaves the finger to pour there.
    void ReachCurrentPlace();
    void UnsubscribeAnimation();
    void StopGlide();
    /// A finger pressed the spoon while it was busy.
    void AnswerBusyTouch();

    Ref<SpoonBowl> m_SpoonBowl;
    Ref<BakingTouchableObject> m_Spoon;
    Ref<SpoonTransferAnimation> m_SpoonTransferAnimation;
    Vector3 m_AnchorRotation{0};
    float m_AnimationTime = ANIMATION_TIME;
    Ref<HintAnimation> m_HintAnimation;
    /// Played as the child takes the spoon.
    std::shared_ptr<AudioClip> m_TouchBeganSFX;
    /// Heard when the spoon is let go where no place takes its spoonful.
    std::shared_ptr<AudioClip> m_LetGoSFX;
    /// Takes a finger that presses the spoon while it is busy, so that the press is answered; it never carries it.
    Ref<BakingTouchableObject> m_BusyTouch;
    /// Heard as that press is answered.
    std::shared_ptr<AudioClip> m_BusySFX;
    ISpoonTransferReceiver* m_Receiver = nullptr;
    std::optional<eObjectState> m_CurrentState = eObjectState::NONE;
    Vector3 m_InitialSpoonPosition{0};
    Vector3 m_InitialSpoonAngles{0};
    Ref<InterpolationAnimation> m_CurrentAnimation;
    /// Whether the last sequence to end was a pour, not a scoop.
    bool m_WasPouring = false;
    /// Whether the place of the current pour has been told that its spoonful comes.
    bool m_TransferStarted = false;
    /// Where the finger carrying the spoon last came to a stop, and for how long it has stayed there.
    Vector3 m_RestPoint{0};
    float m_RestTime = 0;
};

ENUM_NAMES(BowlAndSpoon::eObjectState, NONE, SCOOP_INGREDIENTS, IDLE, DRAGGED, MOVE_BACK_TO_START_ANCHOR,
           MOVE_TO_CONTAINER_ANCHOR, ADD_INGREDIENTS, EXIT)

/// The spoon-transfer screen: the plate comes in from the left, the bowl and spoon from the right, and a hand shows
/// the way from the bowl to the plate.
class SpoonTransferStepViewBase : public RecipeStepView<SpoonTransferRecipeStep> {
public:
    static constexpr const char* GIVER_TAG = "GiverObject";
    static constexpr const char* RECEIVER_TAG = "ReceiverObject";
    static constexpr const char* DRAG = "Drag";

    static void Describe(Fields<SpoonTransferStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewOpened() override;

    Ref<SpoonTransferSceneSetup> CustomSceneSetup() const;
    Ref<BowlAndSpoon> GetGiver() const { return m_Giver; }
    Ref<RecipeItem> GetReceiver() const { return m_Receiver; }

protected:
    void WhenDestroyed() override;
    void LoadStep() override;
    void OnStepStarted() override;
    void OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) override;
    void AfterFrame() override;

    void StartHandHint();
    /// Points the hand from the spoon to a place that still waits for its spoonful.
    void AimHandHint();
    ISpoonTransferReceiver* GetSpoonReceiver() const;

    Ref<DoughvaleDragHint> m_DragHint;
    Ref<RecipeItem> m_Receiver;
    Ref<BowlAndSpoon> m_Giver;
    /// The spoon as the hand carries it to the place it shows, while the spoon waits in its bowl.
    HandCarriedPictures m_SpoonCarry;
    /// Whether the spoon that the hand carries has come out over its bowl's near wall.
    bool m_IsSpoonCarriedOut = false;
};

/// The screen of the spoon-transfer step.
class SpoonTransferStepView : public SpoonTransferStepViewBase {};

}
