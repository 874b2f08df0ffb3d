#pragma once

#include "game/items/IngredientObject.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/recipe/views/RecipeStepView.h"
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"

namespace Kelto {
struct TouchEvent;
}

namespace Kelto::Baking {

class AddIngredientsSceneSetup;
class Bowl;
class DoughvaleDragHint;
class IngredientObject;

/// The step's bowl and one ingredient per portion slide in; the child drags or taps each into the bowl, and the step
/// ends by itself once every ingredient has poured.
class AddIngredientsStepViewBase : public RecipeStepView<AddIngredientsRecipeStep> {
public:
    enum class eAddIngredientsPrompts { ADDING, TILT, TAPPABLE };

    static constexpr const char* INGREDIENT_ADDED_CUSTOM_VO_KEY = "INGREDIENT_ADDED";
    static constexpr const char* EVENT_ON_INGREDIENT_READY_TO_POUR = "ON_INGREDIENT_READY_TO_POUR";
    static constexpr const char* EVENT_ON_INGREDIENT_START_TO_POUR = "ON_INGREDIENT_START_TO_POUR";
    static constexpr const char* ADDING = "ADDING";
    static constexpr const char* TILT = "TILT";
    static constexpr const char* TAPPABLE = "TAPPABLE";
    static constexpr float ITEM_ANIMATION_VELOCITY = 850;
    /// How much nearer than where it lies the hand carries an ingredient's pictures.
    static constexpr float CARRIED_LIFT = 2;

    static void Describe(Fields<AddIngredientsStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;
    void StartClosingSequence() override;

    Ref<AddIngredientsSceneSetup> CustomSceneSetup() const;
    Ref<Bowl> BowlInView() const { return m_Bowl; }
    const std::vector<Ref<IngredientObject>>& GetIngredientObjects() const { return m_IngredientObjects; }

    /// Every ingredient is done, or has not begun; an empty step counts as done.
    virtual bool AllIngredientsAdded() const;
    virtual void OnIngredientAnimationOver(Ref<IngredientObject> ingredientObject);
    /// Whether what is left of a used ingredient that is thrown away, as an emptied egg shell, still fades where it
    /// was used.
    static bool IsFadingAway(const IngredientObject& ingredientObject);
    virtual void SetIngredientsActive(bool active);
    virtual void OnUniqueIngredientObjectDragged(Ref<IngredientObject> ingredientObject);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void WhenAppFocused(bool isFocused) override;
    /// Once it has faded, the thrown-away ingredient leaves with the counter, or the step ends when it was the last.
    Routine LeaveOnceFaded(Ref<IngredientObject> ingredientObject, bool last);
    void AfterFrame() override;

    void LoadStep() override;
    void OnStepStarted() override;
    void Reset() override;
    void OnDisplayCompleted() override;

    virtual void LoadIngredientFromParameters();
    virtual void InitIngredients();
    virtual void CreateIngredientFromXml(const std::string& ingredientName, int index);
    virtual void UnitIngredientPositioner(RecipeIngredient& recipeIngredient);
    virtual Ref<IngredientObject> LoadIngredients(RecipeIngredient& recipeIngredient);
    virtual void SetupIngredient(Ref<IngredientObject> ingredientObject);
    virtual void ResetIngredientsQuantities();
    virtual void RemoveParameterIngredients();
    virtual void RemoveIngredientsFromBowl();

    void OnIngredientEvent(Ref<IngredientObject> ingredient, IngredientObject::eIngredientObjectEvent event);
    /// The others may be handled again, except those already done.
    void ReleaseUniqueSelection(Ref<IngredientObject> ingredient);
    void OnTurnRefused();
    /// A finger on the bowl itself, where nothing drawn over it takes the touch, is answered by the bowl: it wobbles
    /// with its sound, as a pot does.
    void OnFingerLanding(const TouchEvent& touch);
    void FindBowl();
    /// The hand carries the first ingredient still waiting on the counter into the bowl, one ingredient at a time;
    /// it is put away while the child handles one. `back` has just come back to its place and waits again, though
    /// its state moves on to waiting only once it has said so.
    void ShowIngredientHint(const Ref<IngredientObject>& back = nullptr);
    /// Where the hand takes the hinted ingredient from and where it lets it go.
    void AimIngredientHint();
    /// The places the hand goes through from `from` to `to`, `to` last. An item set down over the top of a tall
    /// bowl, as a jug over a jar or a mould, is lifted first beside the bowl, or beside the first of the bowls that it
    /// passes on its way, to the height where it waits or passes over them, then carried across: on the straight way
    /// up it was drawn over their near walls, in front of them. `from` and `to` are where the hand holds the item.
    std::vector<Vector3> FindHintWay(const IngredientObject& item, Vector3 from, Vector3 to) const;
    void HideIngredientHint();
    /// While the hand shows the way, the pictures of the ingredient it points at go with it, as a child carries it,
    /// drawn just in front of the row it stands in, and behind the bowl's near wall once down in the bowl; it stays
    /// where it lies for a finger that reaches for it there.
    void CarryIngredientWithHand();
    void ShowShadowOfCarried(bool stillWaiting);
    /// Whether a touch at `at` on `item` is for another ingredient: one that comes only where the hand drew the
    /// item a moment ago, and not where it is drawn now or lies, is for the ingredient drawn under the finger there.
    bool IsTouchForAnother(const Ref<IngredientObject>& item, Vector3 at) const;
    /// The hand that shows an ingredient the way to the bowl.
    virtual const DoughvaleDragHint* IngredientHand() const { return m_IngredientHint.Get(); }
    /// Where the hand lets go an ingredient that has no place of its own to wait over the bowl: on the bowl itself,
    /// the point of its drop zone nearest its middle.
    Vector3 GetHintDropPoint() const;
    /// Where the hand carries the touch area of `item` to: where it goes to wait over the rim once let go, or the
    /// nearest point to that in the bowl's drop zone; none when it has no bowl to wait over.
    std::optional<Vector3> FindHintWaitingPlace(const IngredientObject& item) const;
    /// The depth at which the nearest carried picture of `item` is drawn now: behind the bowl's near wall while the
    /// pictures reach below its top, down in the bowl; elsewhere so that all of them, `depthSpan` deep, lie in front of
    /// every other item on the counter that they pass over; none when they lie in front of those already at
    /// `restDepth`, where they are drawn just in front of the row they come from.
    std::optional<float> FindCarriedDepth(const IngredientObject& item, float restDepth, float depthSpan) const;
    /// The same for the pictures flying home once the hand has gone, over the others anywhere on their way back.
    std::optional<float> FindDepthOnWayHome(const IngredientObject& item, float restDepth, float depthSpan) const;
    /// The depth at which the nearest picture of `item`, its pictures `depthSpan` deep, is drawn so that all of them
    /// lie in front of every other item on the counter whose pictures meet `box`; none when those already at
    /// `restDepth` do.
    std::optional<float> FindDepthOverOthers(const IngredientObject& item, const Bounds& box, float restDepth,
                                             float depthSpan) const;
    /// Whether `pictures` are drawn now over the near wall of a bowl, below its top.
    static bool IsDrawnOverNearWall(const SceneObject& pictures);
    /// What a step before handed over, if anything.
    const RecipeIngredient* GetParameterIngredient() const;

    bool m_DisplayIngredientOnRight = true;
    float m_ItemAnimationVelocity = ITEM_ANIMATION_VELOCITY;
    Ref<Bowl> m_Bowl;
    std::vector<Ref<IngredientObject>> m_IngredientObjects;
    std::vector<Ref<IngredientObject>> m_IngredientObjectsHidden;
    Ref<IngredientObject> m_UniqueSelectedIngredientObject;
    /// The objects whose added line was heard since they were last picked up: a tipping object reports its arrival
    /// both as it enters the bowl's zone and as it reaches the bowl, and the child hears the line once.
    std::vector<Ref<IngredientObject>> m_ArrivalsHeard;
    Ref<DoughvaleDragHint> m_IngredientHint;
    /// The ingredient that the hand shows the way to the bowl, and its pictures that go with it.
    Ref<IngredientObject> m_HintedIngredient;
    HandCarriedPictures m_HintCarry;
    /// When, and how far from where they lie, the hand has drawn those pictures this last moment.
    std::vector<std::pair<float, Vector2>> m_DrawnLately;
    /// The depth of the nearest picture of the ingredient that the hand carries, where it lies, and how much deeper
    /// its farthest picture lies.
    std::optional<float> m_CarriedRestDepth;
    float m_CarriedDepthSpan = 0;
    /// The item whose shadow faded while the hand carried its pictures.
    Ref<IngredientObject> m_ShadowFadedFor;
    bool m_RegisterBowlAsRecipeItem = true;
};

ENUM_NAMES(AddIngredientsStepViewBase::eAddIngredientsPrompts, ADDING, TILT, TAPPABLE)

/// The screen of add steps of class `T`, for the kinds that read more of their step.
template <class T>
class TypedAddIngredientsStepView : public AddIngredientsStepViewBase {
public:
    Ref<T> GetStep() const { return static_cast<T*>(m_RecipeStep.get()); }

protected:
    bool AcceptsStep(const RecipeStep& step) const override { return dynamic_cast<const T*>(&step) != nullptr; }
};

/// The screen of the plain add step.
class AddIngredientsStepView : public AddIngredientsStepViewBase {};

}
