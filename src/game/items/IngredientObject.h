#pragma once

#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/model/RecipeIngredient.h"

#include <functional>
#include <limits>

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

class BakingTouchableObject;
class HintAnimation;
class Bowl;
class IAddIngredientsStep;
class IngredientAnimation;

/// A jar, carton, spoon or bag that the child drags to its bowl. There it glides to the bowl's anchor and pours its
/// quantity in over a short time; dropped elsewhere, it glides back. Observers hear an `eIngredientObjectEvent`.
class IngredientObject : public RecipeItem {
public:
    /// Whether, once used, it goes back to its place on the counter; what is thrown away, as an egg's empty shell,
    /// is gone where it was used.
    virtual bool ComesBackWhenUsed() const { return true; }
    enum class eIngredientObjectState {
        NONE,
        IDLE,
        DRAGGED,
        MOVE_BACK_TO_START_ANCHOR,
        MOVE_TO_CONTAINER_ANCHOR,
        ADD_INGREDIENTS,
        EXIT
    };
    enum class eIngredientObjectEvent {
        DRAG_BEGAN,
        DRAG_RELEASE_OUTSIDE_TARGET_ZONE,
        DRAG_SUCCESSFUL,
        BACK_TO_IDLE,
        SEQUENCE_FINISHED,
        ADD_INGREDIENTS_START,
        POUR_INGREDIENT_START,
        POUR_INGREDIENT_PAUSED,
        TAPPED
    };
    using OnAnimationSequenceOver = Callback<void(Ref<IngredientObject>)>;
    using InterpolationAnimation = Kelto::Animations::Interpolation::InterpolationAnimation;

    static constexpr float DRAG_Z_OFFSET = -20;
    static constexpr float ANIMATION_DISTANCE = 400;
    static constexpr float NO_ZONE_RADIUS = 200;
    static constexpr float MOVE_BACK_VELOCITY = 700;
    /// How fast a used item comes back down to the counter, quicker than the step slides it away, and its shortest
    /// glide, so that a short way is not a jump.
    static constexpr float COME_BACK_VELOCITY = 1400;
    static constexpr float MIN_COME_BACK_SECONDS = 0.25f;
    /// How long a used item takes to rise out of the bowl while it tips back, no longer than it takes to stand up.
    static constexpr float LIFT_SECONDS = 0.25f;
    /// How far over the bowl's rim its foot then is.
    static constexpr float RIM_CLEARANCE = 4;
    /// The share of its size by which a touched item springs, and for how long.
    static constexpr float TOUCH_SPRING = 0.12f;
    static constexpr float TOUCH_SPRING_SECONDS = 0.35f;
    /// How far and how long an ingredient that must wait its turn wobbles under the finger, and what it says.
    static constexpr float WAIT_WOBBLE = 12;
    static constexpr float WAIT_WOBBLE_SECONDS = 0.5f;
    static constexpr const char* WAIT_SFX = "Audio/SFX/Boing";
    /// The same shake of anything on the counter that a finger finds waiting, a pot or a bowl, with the waiting
    /// sound: a tap during the last shake starts again from the rest place, so that quick taps never walk it away.
    static void WobbleWithSound(SceneObject& target);

    static void Describe(Fields<IngredientObject>& fields);

    OnAnimationSequenceOver m_OnAnimationOver;

    // What the steps give and ask

    virtual void InitIngredient(const RecipeIngredient& recipeIngredient);
    virtual void SetIngredientParameters(Ref<Bowl> bowl, std::shared_ptr<IAddIngredientsStep> step,
                                         bool isDynamicIngredient);
    bool IsActive() const;
    void SetIsActive(bool isActive);
    /// While another waits over the bowl, this one stays where it is: a touch only wobbles it, with a soft sound.
    void SetWaitsItsTurn(bool waits);
    bool WaitsItsTurn() const { return m_WaitsItsTurn; }
    /// Raised when a finger is refused while this one waits its turn: the one that waits over the bowl then shows
    /// what it waits for.
    Event<> TurnRefused;
    /// Shows at once what it waits for over the bowl, as the hand tapping the butter or the cracked egg; nothing for
    /// an ingredient that waits for nothing.
    virtual void ShowWhatItWaitsFor() {}
    /// Into the bowl without a drag.
    virtual void MoveToAnchorPosition(Ref<SceneObject> anchor);
    /// Where its touch area goes to wait over the bowl once it is let go there, at the depth where it lies now; none
    /// without a bowl to go to.
    virtual std::optional<Vector3> FindWaitingPlaceOverBowl() const;
    /// Taken from where it stands and let go over the bowl, as a child who carries it there: for a pick already let
    /// go over the bowl. Only while it waits to be taken.
    void PutIntoContainer();
    virtual void StopAnimation();
    const std::optional<eIngredientObjectState>& GetCurrentState() const { return m_CurrentState; }
    const std::string& GetIngredientType() const { return m_IngredientType; }
    const RecipeIngredient& GetRecipeIngredient() const { return m_RecipeIngredient; }
    void SetRecipeIngredient(RecipeIngredient ingredient) { m_RecipeIngredient = std::move(ingredient); }
    Ref<BakingTouchableObject> GetTouchableObject() const { return m_TouchableObject; }
    Ref<Bowl> GetBowl() const { return m_Bowl; }
    Ref<IngredientAnimation> GetIngredientAnimation() const { return m_IngredientAnimation; }
    float GetCurrentAddIngredientDuration() const { return m_CurrentAddIngredientDuration; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnStepChange() override;
    bool IsReadyToExit() override;
    /// Tools and plates cast no shadow of their own.
    bool HasOwnShadow() const;
    /// How long a used item carried home past the others still takes to stand in its place again; it slides away
    /// with the counter only then.
    float GetSecondsUntilBackDown() const;
    /// How long a used item still takes to stand in its place again, whichever way it goes home.
    float GetSecondsUntilHome() const;

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    virtual void OnTouchMoved();
    virtual void OnTouchEnd();
    virtual void StopInterpolationAnimation();
    using RecipeItem::UpdateState;
    virtual void UpdateState();
    virtual void UpdateToNextState(std::optional<eIngredientObjectState> nextState = std::nullopt);
    virtual void OnStateChanged(std::optional<eIngredientObjectState> previousState);
    virtual void OnDraggedInsideZone();
    virtual void OnDraggedOutsideZone();
    virtual void MoveToContainerAnchor();
    virtual void OnMovedToContainerAnchor(Ref<SceneObject> object);
    virtual void MoveBackToStartAnchor();
    virtual void OnMovedBackToStartAnchor();
    virtual void AddIngredients();
    virtual void OnAddIngredientsAnimationStarted();
    virtual void OnAddIngredientsAnimationEnded();
    virtual void OnAnimationSequenceFinished();
    virtual void OnIngredientsAdded();
    virtual void AddIngredientToContainer(bool isTransfer);
    virtual void OnIngredientTransitionEnded(Ref<SceneObject> object);
    virtual void OnAnimationSequenceCompleted(Ref<IngredientObject> ingredientObject);
    virtual void OnValidTouchBegan();
    /// Kinds may take a place in the container while they test.
    virtual bool IsInDraggingZone();
    virtual void InitSpecialIngredient(Ref<Bowl> bowl);

    void Notify(eIngredientObjectEvent event) { NotifyObservers(event); }
    /// Whether the child has paused the pour.
    virtual bool IsPourPaused() const { return false; }
    void RegisterAnimationCallbacks();
    void SpringUnderFinger();
    void WobbleUnderFinger();
    /// A short sideways shake, without a sound.
    void Wobble();
    /// Whether the touch that ends was one refused while the item waited.
    bool EndRefusedTouch();
    Ref<SceneObject> WobbleTarget() const;
    void UnregisterAnimationCallbacks();
    /// The recipe's totals take a dynamic ingredient's quantity once, however often its pour starts again.
    void AddToRecipeTotalsOnce();
    /// What is left goes in whole, and is recorded on the step.
    void AddRemainingToContainer();
    /// Once used, it comes back down to where it stood on the counter, still a little nearer than what stands
    /// there, so that it leaves along the counter rather than over the wall at the height where it poured. When
    /// other items wait on the counter between the bowl and its place, it goes home low in front of them, and is set
    /// down at the depth where it stood, rather than swept across them or lifted over them.
    void ComeBackDown();
    /// Poured out, it rises while it tips back, so that once it stands up again its foot is clear of the bowl's
    /// rim, rather than standing down inside the bowl on what it poured.
    void LiftOverRim();
    /// Where, going home, the item's pivot is held so that its foot stays over the bowl's rim while any of it is
    /// over the bowl, in the space of the item's parent.
    struct OverRim {
        float BowlLeft = 0, BowlRight = 0;
        /// How far the item reaches to either side of its pivot, standing.
        float Left = 0, Right = 0;
        float Lowest = std::numeric_limits<float>::lowest();

        /// The pivot raised, where it would bring the foot down inside the bowl.
        Vector3 Clear(Vector3 pivot) const;
    };
    OverRim FindWayOverRim(const std::function<Vector3(Vector3)>& toLocal) const;
    /// The depth, in the world, at which the item is drawn in front of the other items set out on the counter that
    /// it passes on its way from where it is to `restPivot`, where it stood; none when the way is clear.
    std::optional<float> FindDepthInFrontOfOthers(Vector3 restPivot) const;
    /// Across the bowl, where it waits over the bowl's anchor at `anchor`: over the middle of what the bowl holds
    /// for one that pours onto that.
    float FindWaitingX(Vector3 anchor) const;
    /// `pivot`, a place where the item waits over the bowl, raised so that the item, drawn in front of the bowl's
    /// near wall there, stands on the wall's top rather than over its face: as a carton over a clear jar, which
    /// otherwise hangs in the air in front of the jar. `low` and `high` are the corners of what it shows standing,
    /// from its pivot.
    Vector3 StandOverNearWall(Vector3 pivot, Vector3 low, Vector3 high) const;

    Ref<BakingTouchableObject> m_TouchableObject;
    /// Heard the moment a finger lands on the ingredient, before it is dragged.
    std::shared_ptr<AudioClip> m_TouchBeganSFX;
    /// Springs in the finger's place when it lands, so that a touch that does not drag is seen as well as heard.
    Ref<SceneObject> m_TouchBeganSpring;
    std::optional<Vector3> m_TouchBeganSpringRest;
    bool m_WaitsItsTurn = false;
    /// A touch that came while it waited: the item stays put under that finger until it lifts.
    bool m_HoldsRefusedTouch = false;
    bool m_DraggableBeforeRefusal = true;
    bool m_CenterAssetInBowl = false;
    bool m_IsMultiComponent = false;
    Vector3 m_AnchorRotation{0};
    Vector3 m_AnchorPositionOffset{0};
    float m_AnimationTime = 0.3f;
    Ref<HintAnimation> m_HintAnimation;
    std::optional<eIngredientObjectState> m_CurrentState = eIngredientObjectState::NONE;
    Ref<SceneObject> m_BowlAnchor;
    Vector3 m_InitialIngredientPosition{0};
    Vector3 m_InitialIngredientAngles{0};
    /// Where the touch target stands in the item while it waits on the counter, taken when the item starts.
    std::optional<Vector3> m_RestLocalPosition;
    Vector3 m_RestLocalAngles{0};
    /// What the touch target showed standing on the counter, from its pivot: the lowest and the highest corner.
    std::optional<std::pair<Vector3, Vector3>> m_StandingBox;
    /// When a used item carried home past the others stands in its place again.
    float m_BackDownAt = 0;
    /// When a used item stands in its place again, whichever way it went home.
    float m_HomeAt = 0;
    Vector3 m_TargetPosition{0};
    std::shared_ptr<IAddIngredientsStep> m_RecipeStep;
    Ref<Bowl> m_Bowl;
    std::string m_IngredientType;
    RecipeIngredient m_RecipeIngredient;
    float m_CurrentAddIngredientDuration = 0.9f;
    Ref<InterpolationAnimation> m_CurrentAnimation;
    bool m_IsAddingIngredients = false;
    bool m_IsDynamicIngredient = false;
    bool m_IsAddedToRecipe = false;
    Ref<IngredientAnimation> m_IngredientAnimation;
};

/// The box around what an object shows now: its pictures in sight, leaving out the hint hands that it carries, the
/// shadows under it, its sparkles and pictures faded out of sight. None when it shows nothing.
std::optional<Bounds> FindDrawnBox(const SceneObject& object);
/// How high the walls of a bowl are drawn now, the far side of its rim as seen from the front, leaving out what it
/// holds and what rises from it for a moment, as puffs of powder. None for a bowl that draws no walls.
std::optional<float> FindWallsTop(SceneObject& bowl);

ENUM_NAMES(IngredientObject::eIngredientObjectState, NONE, IDLE, DRAGGED, MOVE_BACK_TO_START_ANCHOR,
           MOVE_TO_CONTAINER_ANCHOR, ADD_INGREDIENTS, EXIT)
ENUM_NAMES(IngredientObject::eIngredientObjectEvent, DRAG_BEGAN, DRAG_RELEASE_OUTSIDE_TARGET_ZONE, DRAG_SUCCESSFUL,
           BACK_TO_IDLE, SEQUENCE_FINISHED, ADD_INGREDIENTS_START, POUR_INGREDIENT_START, POUR_INGREDIENT_PAUSED,
           TAPPED)

using eIngredientObjectEvent = IngredientObject::eIngredientObjectEvent;
using eIngredientObjectState = IngredientObject::eIngredientObjectState;

}
