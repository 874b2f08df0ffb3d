#pragma once

#include "engine/tween/Tween.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/views/RecipeStepView.h"
#include "game/steps/cutting/IngredientCuttingRecipeStep.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::Baking {

class Bowl;
class CuttingTool;
class DroppableIngredient;
class RecipeItem;
class SlicingSequence;
class SpecialIngredient;
class StepItemPositionner;

/// The counter of a cutting step: the board that slides in and out, the places of the board and the bowl, the knife's
/// rest and the spot on the board where the ingredient sits.
class IngredientCuttingSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<IngredientCuttingSceneSetup>& fields);

    Ref<RecipeItem> GetCuttingBoard() const { return m_CuttingBoard; }
    Ref<SceneObject> GetBowlAnchor() const { return m_BowlAnchor; }
    Ref<SceneObject> GetCuttingBoardAnchor() const { return m_CuttingBoardAnchor; }
    Ref<SceneObject> GetToolAnchor() const { return m_ToolAnchor; }
    Ref<SceneObject> GetIngredientAnchor() const { return m_IngredientAnchor; }

private:
    Ref<RecipeItem> m_CuttingBoard;
    Ref<SceneObject> m_BowlAnchor;
    Ref<SceneObject> m_CuttingBoardAnchor;
    Ref<SceneObject> m_ToolAnchor;
    Ref<SceneObject> m_IngredientAnchor;
};

/// What the two cutting screens share: the cuttable on the board and the falling pieces come from templates named
/// after the ingredient, and the knife glides back to its rest after the last cut.
namespace CuttingBoard {

inline constexpr const char* CUTTABLE_PATH = "IngredientObject/Cuttable";
inline constexpr float TOOL_OUT_OF_FRUIT_DURATION = 0.15f;
inline constexpr float TOOL_BACK_DURATION = 0.35f;
inline constexpr float TOOL_INTO_BLOCK_DURATION = 0.2f;
/// How far above its block the blade's tip passes before it goes down into the slot.
inline constexpr float BLADE_CLEARANCE = 10;

/// Places a copy of the ingredient's cuttable on the board; none when it has no template.
Ref<SlicingSequence> LoadCuttable(const std::string& ingredient, const Ref<SceneObject>& anchor);
/// Starts a copy of the ingredient's falling pieces above the bowl, from the top of the view, or from `from` when
/// given; none when it has no template.
Ref<DroppableIngredient> DropOver(const std::string& folder, const std::string& ingredient, SceneObject& parent,
                                  const Ref<Bowl>& bowl, std::optional<float> from = std::nullopt);
/// How small the pieces that a drop puts in the bowl are drawn before the first falling one reaches them, and the
/// shortest time they take to heap up to their size.
inline constexpr float LANDED_START_SCALE = 0.001f;
inline constexpr float LANDED_SHORTEST_HEAPING = 0.3f;
/// The pieces that a drop puts in the bowl show as the falling ones land on them, not before: they heap up from the
/// first that comes down to them until the last has landed, and settle with a little bounce.
void GrowAsTheyLand(const std::vector<Ref<SpecialIngredient>>& landed, const DroppableIngredient& rain);
/// Moves the knife over its block and down into it, and hands it to the rest when it is there; `move` follows the
/// move on the way, and stays empty, nothing moving, without a rest. Both end with `owner`.
bool MoveToolBack(Component& owner, const Ref<CuttingTool>& tool, const Ref<SceneObject>& anchor,
                  Ref<Kelto::Animations::Interpolation::InterpolationAnimation>& move,
                  Callback<void(Ref<SceneObject>)> arrived);
/// Ends a move without its callback.
void StopMove(Ref<Kelto::Animations::Interpolation::InterpolationAnimation>& move);
/// The step's bowl, which reports its slides to the screen and stays out of sight until the pieces fall into it; none
/// when the step has no bowl or there is no recipe.
Ref<Bowl> TakeBowl(const RecipeStep& step, const Ref<StepItemPositionner>& positionner, Ref<IObserver> screen);

}

/// The cutting screen: the child picks an ingredient in the tray, it lands on the board, the knife comes and the child
/// cuts it cut after cut; then the board slides away, the bowl comes, and the pieces fall in. The tray comes back
/// for more until the step's maximum.
class IngredientCuttingStepViewBase : public RecipeStepViewBase, public IBakingTrayListener {
public:
    enum class eCuttingIngredientState {
        NONE,
        CHOOSING_INGREDIENT,
        TRANSITION_TO_CUTTING,
        CUTTABLE_GOING_OUT,
        CUTTING,
        MOVE_TOOL_TO_ANCHOR,
        DROPPING,
        SLIDING,
        EXIT
    };

    static constexpr const char* EVENT_ON_ITEM_ADDED = "ON_ITEM_ADDED";
    static constexpr const char* EVENT_ON_SLICING = "ON_SLICING";
    static constexpr const char* EVENT_INGREDIENT_SELECTED = "INGREDIENT_SELECTED";
    static constexpr const char* EVENT_DROP_FRUIT = "FRUIT_DROPPED";
    static constexpr const char* CHOOSE = "CHOOSE";
    static constexpr const char* SLICE = "SLICE";
    static constexpr const char* NO_KNIFE_ERROR = "The cutting step has no knife to cut with";
    static constexpr float SLIDE_DISTANCE = 140;
    static constexpr float SLIDE_DURATION = 0.4f;

    static void Describe(Fields<IngredientCuttingStepViewBase>& fields);

    Ref<IngredientCuttingRecipeStep> GetStep() const {
        return std::dynamic_pointer_cast<IngredientCuttingRecipeStep>(m_RecipeStep).get();
    }
    Ref<IngredientCuttingSceneSetup> GetCustomSceneSetup() const {
        return GetSceneSetup().As<IngredientCuttingSceneSetup>();
    }
    eCuttingIngredientState GetCurrentState() const { return m_CurrentState; }
    const std::string& GetCurrentIngredient() const { return m_CurrentIngredient; }
    Ref<CuttingTool> GetCuttingTool() const { return m_CuttingTool; }
    Ref<RecipeItem> GetCuttingBoard() const { return m_CuttingBoard; }
    Ref<SlicingSequence> GetCuttingSequence() const { return m_CuttingSequence; }
    Ref<Bowl> GetBowl() const { return m_Bowl; }
    Ref<DroppableIngredient> GetDroppableIngredient() const { return m_DroppableIngredient; }
    const std::vector<std::string>& GetHiddenItems() const { return m_HiddenItems; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;
    void StartClosingSequence() override;
    void OnViewOpened() override;

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;
    bool EmptiesSlotWhileCarried() const override;
    bool KeepsOutOfTray(const std::string& itemId) const override;

    virtual bool MaxIngredientReached() const;

protected:
    void WhenDestroyed() override;
    bool HasCompletedSpecialOrderRequest() override;
    void OnStepFinish() override;
    void LoadStep() override;
    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnStepStarted() override;
    void Reset() override;
    void LoadTray() override;
    void ReplaceAppliance(Ref<ApplianceTool> appliance) override;

    virtual void Pick(Ref<UI::Scrollers::ItemContainer> container, bool tapped);
    virtual void UpdateHiddenScrollDataItems();
    virtual void UpdateToNextState();
    virtual void UpdateToState(eCuttingIngredientState state);
    virtual void OnStateChanged(eCuttingIngredientState previous);
    virtual void CreateCuttableIngredient(const std::string& ingredient);
    virtual void OnIngredientCreated();
    virtual void OnDropCompleted();
    virtual void TransitionToCutting();
    virtual void CuttablesGoingOut();
    virtual void StartCuttingSequence();
    virtual void MoveToolBackToAnchor();
    virtual void OnToolBackToAnchor(Ref<SceneObject> tool);
    virtual void DropIngredientIntoBowl();
    virtual void SlideIngredient();
    virtual void AddIngredient();
    virtual void StartChooseIngredientSequence();
    virtual void OnBowlDisplayed() { UpdateToNextState(); }
    virtual void OnCuttingBoardHidden();
    virtual void RemoveIngredientsFromBowl();
    virtual void RemoveIngredientsFromRecipe();
    virtual void OnToolTouchBegan() {}

    /// Once a knife is missing, the child can still go on with the next button.
    void GiveUpCutting();
    void OnSlideEnded();
    void DisplayBoard();

    Ref<CuttingTool> m_CuttingTool;
    std::string m_CurrentIngredient;
    Ref<RecipeItem> m_CuttingBoard;
    Ref<SlicingSequence> m_CuttingSequence;
    Ref<Bowl> m_Bowl;
    Ref<DroppableIngredient> m_DroppableIngredient;
    eCuttingIngredientState m_CurrentState = eCuttingIngredientState::NONE;
    Ref<Kelto::Animations::Interpolation::InterpolationAnimation> m_CurrentAnimation;
    bool m_HideTrayOnCuttableSelected = true;
    std::vector<std::string> m_HiddenItems;
    /// Picks count only while the tray is open for the next choice.
    bool m_AcceptsPicks = false;
    /// The ingredient on the board went into the record already.
    bool m_IngredientRecorded = false;
    bool m_ShowBoardOnceHidden = false;
    Tween m_Slide;
    Tween m_BlockSlide;
};

/// The screen of the plain cutting step.
class IngredientCuttingStepView : public IngredientCuttingStepViewBase {
protected:
    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const IngredientCuttingRecipeStep*>(&step) != nullptr &&
               dynamic_cast<const DoughvaleIngredientCuttingRecipeStep*>(&step) == nullptr;
    }
};

/// The screen of the game's own cutting step.
class DoughvaleIngredientCuttingStepView : public IngredientCuttingStepViewBase {
protected:
    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const DoughvaleIngredientCuttingRecipeStep*>(&step) != nullptr;
    }
};

/// Speaks while the child cuts: the ingredient's name, the first cut, and asking for more.
class IngredientCuttingStepListener : public RecipeStepListener {
public:
    static constexpr const char* ADD_MORE = "ADD_MORE";
    static constexpr const char* TAP_ARROW = "TAP_ARROW";
    static constexpr const char* SLICE = "SLICE";
    static constexpr float DELAY_TO_NEXT_VO = 0.1f;

    static void Describe(Fields<IngredientCuttingStepListener>& fields);

    /// The spoken name of an ingredient; empty for one without.
    static std::string NameCueOf(const std::string& ingredient);

    void OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep, const std::string& eventName,
                           const std::any& parameter) override;

protected:
    int m_NbItemAdded = 0;
    bool m_OnSlicingOnce = false;
    std::shared_ptr<AudioClip> m_FruitDropClip;
};

ENUM_NAMES(IngredientCuttingStepViewBase::eCuttingIngredientState, NONE, CHOOSING_INGREDIENT, TRANSITION_TO_CUTTING,
           CUTTABLE_GOING_OUT, CUTTING, MOVE_TOOL_TO_ANCHOR, DROPPING, SLIDING, EXIT)

}
