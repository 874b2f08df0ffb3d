#pragma once

#include "game/steps/cutting/IngredientCuttingStepView.h"

namespace Kelto::Baking {

/// The fruit pops' cutting screen: the child picks a fruit, cuts it on the board, and its pieces fall into the mould.
/// The tray comes back for another fruit until the step has its number of different fruits.
class FruitPopIngredientCuttingStepView : public RecipeStepView<FruitPopIngredientCuttingRecipeStep>,
                                          public IBakingTrayListener {
public:
    enum class eCuttingIngredientState {
        NONE,
        CHOOSING_INGREDIENT,
        TRANSITION_TO_CUTTING,
        TRANSITION_TO_BOWL,
        CUTTING,
        MOVE_TOOL_TO_ANCHOR,
        DROPPING,
        EXIT
    };

    static constexpr float WAITING_TIME_AFTER_CUTTING = 0.5f;
    static constexpr float LANDING_SOUND_DELAY = 1;
    /// How far beside the mould's content a falling piece reaches, about half the largest piece.
    static constexpr float RAIN_PIECE_REACH = 40;
    /// How long the cut pieces take to hop off the board and out of sight above it, and how far past the top of the
    /// view they go.
    static constexpr float TOSS_DURATION = 0.45f;
    static constexpr float TOSS_CLEARANCE = 40;
    static constexpr const char* EVENT_ON_ITEM_ADDED = "ON_ITEM_ADDED";
    static constexpr const char* EVENT_ON_SLICING = "ON_SLICING";
    static constexpr const char* EVENT_INGREDIENT_SELECTED = "INGREDIENT_SELECTED";
    static constexpr const char* EVENT_DROP_FRUIT = "FRUIT_DROPPED";
    static constexpr const char* NO_KNIFE_ERROR = "The fruit-pop cutting step has no knife to cut with";

    static void Describe(Fields<FruitPopIngredientCuttingStepView>& fields);

    Ref<IngredientCuttingSceneSetup> GetCustomSceneSetup() const {
        return GetSceneSetup().As<IngredientCuttingSceneSetup>();
    }
    eCuttingIngredientState GetCurrentState() const { return m_CurrentState; }
    const std::string& GetCurrentIngredient() const { return m_CurrentIngredient; }
    Ref<CuttingTool> GetCuttingTool() const { return m_CuttingTool; }
    Ref<SlicingSequence> GetCuttingSequence() const { return m_CuttingSequence; }
    Ref<Bowl> GetBowl() const { return m_Bowl; }
    Ref<DroppableIngredient> GetDroppableIngredient() const { return m_DroppableIngredient; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;
    void OnViewOpened() override;

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;
    bool EmptiesSlotWhileCarried() const override;
    bool KeepsOutOfTray(const std::string& itemId) const override;

    bool MaxIngredientReached() const;

protected:
    void WhenDestroyed() override;
    void LoadStep() override;
    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnStepStarted() override;
    void LoadTray() override;

    virtual void UpdateToNextState();
    virtual void OnStateChanged(eCuttingIngredientState previous);
    virtual void CreateCuttableIngredient(const std::string& ingredient);
    virtual void OnIngredientCreated();
    virtual void OnDropCompleted();
    virtual void TransitionToCutting();
    virtual void TransitionToBowl();
    virtual void StartCuttingSequence();
    virtual void MoveToolBackToAnchor();
    virtual void OnToolBackToAnchor(Ref<SceneObject> tool);
    virtual void DropIngredientIntoBowl();
    virtual void StartChooseIngredientSequence();
    virtual void OnBowlDisplayed();
    virtual void OnCuttingBoardHidden();

    void UpdateToState(eCuttingIngredientState state);
    /// Sends the cut pieces up off the board, out of sight.
    void TossPieces();
    void OnPiecesTossed();
    /// Once the pieces are off the board and the mould is in place, they fall and the board leaves.
    void DropOnceReady();
    /// The step cannot cut: it says so once and lets the child go on.
    void GiveUpCutting(const std::string& reason);
    Routine PlayLandingSound();
    /// Where the fruit starts to fall from: the bottom of a window of Pomette's over the mould, none when the top of
    /// the view is clear.
    std::optional<float> FindRainTop() const;
    /// The fruit just put in the mould is drawn as the falling pieces land on it, not before.
    void GrowLandedFruit();

    std::shared_ptr<AudioClip> m_FruitDroppingAudio;
    Ref<CuttingTool> m_CuttingTool;
    std::string m_CurrentIngredient;
    Ref<RecipeItem> m_CuttingBoard;
    Ref<SlicingSequence> m_CuttingSequence;
    Ref<Bowl> m_Bowl;
    Ref<DroppableIngredient> m_DroppableIngredient;
    eCuttingIngredientState m_CurrentState = eCuttingIngredientState::NONE;
    Ref<Kelto::Animations::Interpolation::InterpolationAnimation> m_CurrentAnimation;
    /// The fruit just cut, on its way up off the board.
    Ref<SlicingSequence> m_LastCuttable;
    bool m_ShowBoardOnceHidden = false;
    bool m_GaveUp = false;
    RoutineHandle m_LandingSound;
    Tween m_Toss;
    bool m_MouldIn = false;
    bool m_PiecesOff = false;
};

ENUM_NAMES(FruitPopIngredientCuttingStepView::eCuttingIngredientState, NONE, CHOOSING_INGREDIENT, TRANSITION_TO_CUTTING,
           TRANSITION_TO_BOWL, CUTTING, MOVE_TOOL_TO_ANCHOR, DROPPING, EXIT)

}
