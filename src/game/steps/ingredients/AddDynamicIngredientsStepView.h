#pragma once

#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/ingredients/AddIngredientsStepView.h"

namespace Kelto::Baking {

class DoughvaleAddIngredientSceneSetup;
class DoughvaleDragHint;

/// The child picks ingredients from the tray one at a time. Each pick slides in alone and goes into the bowl like any
/// other ingredient; the tray comes back until the step's count rule says that enough different ones are in.
class AddDynamicIngredientsStepViewBase : public TypedAddIngredientsStepView<AddDynamicIngredientsRecipeStep>,
                                          public IBakingTrayListener {
public:
    static constexpr const char* EVENT_ON_ITEM_CHOSEN = "ON_ITEM_CHOSEN";
    static constexpr const char* EVENT_INGREDIENT_SELECTED = "INGREDIENT_SELECTED";
    static constexpr const char* EVENT_INGREDIENT_TAPPED = "INGREDIENT_TAPPED";

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnIngredientAnimationOver(Ref<IngredientObject> ingredientObject) override;

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;
    bool EmptiesSlotWhileCarried() const override;
    bool KeepsOutOfTray(const std::string& itemId) const override;

    Ref<IngredientObject> GetSelectedIngredientObject() const { return m_SelectedIngredientObject; }
    bool IsItemSelected() const { return m_ItemSelected; }
    const std::vector<std::string>& GetHiddenItems() const { return m_HiddenItems; }
    /// The different ingredients in so far.
    int CountAdded() const;
    virtual bool MaxIngredientReached() const;

protected:
    void WhenDestroyed() override;
    void LoadTray() override;
    void OnStepStarted() override;
    void SetupIngredient(Ref<IngredientObject> ingredientObject) override;

    virtual void Pick(Ref<UI::Scrollers::ItemContainer> container);
    virtual void UpdateHiddenScrollDataItems();
    virtual void ShowTray();
    virtual void HideTray();
    virtual void OnItemGeneration();
    virtual void GenerateIngredient(RecipeIngredient recipeIngredient);
    virtual void UnloadSelectedItem();
    virtual void OnIngredientDisplayed();
    virtual void OnIngredientHidden();

    /// Whether the rule lets the child stop here.
    bool MayGoOn() const;
    /// Whether the tray comes back after a pick.
    bool WantsMore() const;
    /// Whether a tray item let go at that point lies over the bowl, where a child drops what goes in it.
    bool IsOverBowl(const Vector3& point) const;

    Ref<IngredientObject> m_SelectedIngredientObject;
    bool m_ItemSelected = false;
    /// The pick was let go over the bowl: once it has slid in, it goes straight in, with no second carry.
    bool m_PutInOnceShown = false;
    std::vector<std::string> m_HiddenItems;
};

/// The screen of the plain dynamic add step. While the tray waits for a pick, a hand takes the item shown nearest the
/// tray's middle up out of the tray and onto the bowl, where a drop puts it in.
class AddDynamicIngredientsStepView : public AddDynamicIngredientsStepViewBase {
public:
    static constexpr float PULL_OUT_OF_TRAY = 160;

    static void Describe(Fields<AddDynamicIngredientsStepView>& fields);

    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) override;

protected:
    void WhenDestroyed() override;
    void ShowTray() override;
    void HideTray() override;

private:
    void AimTrayHint();

    Ref<DoughvaleDragHint> m_TrayHint;
};

/// The fruit pops' picks. The juices set in the mould as layers measured from its bottom, each against the whole
/// mould, so the recipe's totals must hold every juice the step will pour from the first pour on: the room the juices
/// still to come will take is kept in the totals, under the first juice poured, and given back as each one starts.
class FruitPopAddDynamicIngredientsStepView : public AddDynamicIngredientsStepViewBase {
public:
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const FruitPopAddDynamicIngredientsRecipeStep*>(&step) != nullptr;
    }
    void WhenDestroyed() override;
    void Reset() override;
    void OnItemGeneration() override;
    /// The jug tapped in the tray waits on the counter: a hand shows it the way to the mould.
    void OnIngredientDisplayed() override;

private:
    /// How many juices the mould takes in this step; 0 without a fixed count.
    int JuicesToPour() const;
    void OnPourStarted(Ref<IngredientObject> ingredient);
    void ReleaseReserve();

    std::vector<std::string> m_PouredKeys;
    bool m_SelectionPoured = false;
    std::string m_ReserveKey;
    float m_Reserved = 0;
};

/// The add step of the game's own cooking scenes: a hand shows the way to the pan, and the pan's glow comes up with
/// the first step of a recipe.
class DoughvaleAddIngredientStepView : public TypedAddIngredientsStepView<DoughvaleAddIngredientRecipeStep> {
public:
    static void Describe(Fields<DoughvaleAddIngredientStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewLoaded(const FlowParameters& parameters) override;

    Ref<DoughvaleAddIngredientSceneSetup> CustomDoughvaleSceneSetup() const;

protected:
    void WhenDestroyed() override;
    void OnStepStarted() override;
    void OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) override;

    void StartHandHint();
    /// Whether an ingredient is on its way to the bowl or waits over it, showing its own hand.
    bool IsOneOverTheBowl() const;
    /// Points the hand from an ingredient that still waits to the bowl.
    void AimHandHint();
    const DoughvaleDragHint* IngredientHand() const override { return m_DragHint.Get(); }

    Ref<DoughvaleDragHint> m_DragHint;
};

/// Speaks about the ingredients picked on a dynamic screen: their name, or a line about them.
class AddDynamicIngredientsStepListener : public RecipeStepListener {
public:
    static constexpr int GENERIC_VO_COUNT = 13;
    static constexpr int SINGULAR_VO_COUNT = 3;
    static constexpr int PLURAL_VO_COUNT = 5;
    static constexpr float DELAY_TO_NEXT_VO = 0.1f;
    static constexpr const char* MOVE_TO_BLENDER = "MOVE_TO_BLENDER";
    static constexpr const char* TILT = "TILT";
    static constexpr const char* INFO_SUFFIX = "_info";

    void OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep, const std::string& eventName,
                           const std::any& parameter) override;

    /// The name cue's path and whether the ingredient is spoken of as many; an unknown name has no path.
    static std::pair<std::string, bool> NameCueOf(const std::string& ingredientName);
    /// What may be said about that ingredient, in the current language.
    std::vector<BakingVOController::sVOInfo> CuesFor(const std::string& ingredientName) const;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    bool m_OnItemChosen = false;
    bool m_OnItemTilted = false;
    std::vector<BakingVOController::sVOInfo> m_GenericVOs;
    std::vector<BakingVOController::sVOInfo> m_SingularVOs;
    std::vector<BakingVOController::sVOInfo> m_PluralVOs;
};

}
