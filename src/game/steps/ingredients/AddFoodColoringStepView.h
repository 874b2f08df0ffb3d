#pragma once

#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

class AddFoodColoringSceneSetup;
class Bowl;
class FoodColoringIngredientObject;

/// The child colours the batter with drops of one colour. The step remembers the colour and its drops for the card.
class AddFoodColoringRecipeStep : public RecipeStep {
public:
    static constexpr const char* FOOD_COLORING_INGREDIENT_TAG = "foodColoringIngredient";
    static constexpr const char* NUMBER_OF_REQUIRED_DROPS_TAG = "requiredDrops";

    void LoadStep(const XmlNode& element) override;
    std::string GetIngredientText() const override;
    std::string GetInstruction() const override;

    int GetNumberOfRequiredDrops() const { return m_NumberOfRequiredDrops; }
    /// The colour chosen, or none.
    std::optional<std::string> GetFoodColoringName() const;
    /// The colour's own text; empty without a colour.
    std::string GetSelectedItemText() const;

private:
    std::string m_FoodColoringIngredient;
    int m_NumberOfRequiredDrops = 0;
};

/// The bowl stands on the counter and the tray lists the colours. A colour chosen brings its dropper beside the bowl;
/// each tap lets a drop fall, and each drop that lands goes into the bowl. The bowl holds one colour at a time.
class AddFoodColoringStepViewBase : public RecipeStepView<AddFoodColoringRecipeStep>, public IBakingTrayListener {
public:
    static constexpr int NUMBER_OF_DROP_BY_TAP = 1;
    static constexpr int MAX_NUMBER_OF_DROP = 3;
    static constexpr const char* ADD_COLOR_CUSTOM_VO_KEY = "ADD_COLOR";
    static constexpr const char* DROPPER_FOLDER = "FoodColoringIngredientObject";
    /// How long a dropper that slides away takes to come down to the counter, quicker than the slide.
    static constexpr float DROPPER_DOWN_SECONDS = 0.35f;

    static void Describe(Fields<AddFoodColoringStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartClosingSequence() override;

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    /// Carried out of the tray, a colour is its dropper, at the size it has over the bowl, under the finger.
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) override;
    /// Let go of anywhere, the carried dropper is chosen, as a tap chooses it, and goes from there to the bowl.
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchCancel(Ref<UI::Scrollers::ItemContainer> container) override;

    Ref<FoodColoringIngredientObject> GetSelectedFoodColoringIngredient() const {
        return m_SelectedFoodColoringIngredient;
    }
    Ref<Bowl> GetBowl() const { return m_Bowl; }
    Ref<AddFoodColoringSceneSetup> CustomSceneSetup() const;

    virtual void LoadFoodColoringObject(Ref<UI::Scrollers::ItemContainer> container);
    virtual void OnIngredientDisplayed();
    virtual void OnIngredientHidden(Ref<FoodColoringIngredientObject> dropper);
    virtual void UnloadSelectedItem(Ref<FoodColoringIngredientObject> dropper);
    virtual void AddFoodColoring();
    virtual void ClearColoring();

protected:
    void WhenDestroyed() override;

    void LoadStep() override;
    void OnStepStarted() override;
    void OnPreviousStep() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void Reset() override;
    void LoadTray() override;

    void OnSetFoodColoringColor(Ref<FoodColoringIngredientObject> dropper);
    /// A colour's dropper, made for the step; none for the sponge, or without its template.
    Ref<FoodColoringIngredientObject> MakeDropper(const std::string& color) const;
    /// Puts the carried dropper where the finger holds the colour's picture, which it stands in for.
    void FollowFinger(const Ref<UI::Scrollers::ItemContainer>& container);
    /// Takes the carried dropper away, unless it was chosen, and shows the colour's picture again unless its dropper
    /// stands over the bowl.
    void DropCarriedDropper(const Ref<UI::Scrollers::ItemContainer>& container);
    /// Shows or hides a colour's picture in the tray: while its dropper is out over the bowl, the colour is not in
    /// the tray as well.
    void ShowInTray(const std::string& color, bool isShown);
    /// The dropper slides away, coming down as it goes until its tip is at the foot of the bowl, so that it leaves
    /// along the counter rather than at the height where it waited over the bowl, over the wall.
    void SlideOut(const Ref<FoodColoringIngredientObject>& dropper);
    void PlayDropSound();
    static std::string ColorOf(const Ref<FoodColoringIngredientObject>& dropper);

    bool m_DisplayIngredientOnRight = true;
    std::vector<std::shared_ptr<AudioClip>> m_RandomDropsSFX;
    std::vector<std::shared_ptr<AudioClip>> m_SequentialDropsSFX;
    int m_SequentialDropsSFXIndex = 0;
    Ref<Bowl> m_Bowl;
    Ref<FoodColoringIngredientObject> m_SelectedFoodColoringIngredient;
    /// The dropper that last came down to slide away.
    Ref<FoodColoringIngredientObject> m_LeavingDropper;
    /// The dropper that a finger carries out of the tray, before it is let go of.
    Ref<FoodColoringIngredientObject> m_CarriedDropper;
    bool m_TapColorVOPlayed = false;
};

/// The screen of the food-colouring step.
class AddFoodColoringStepView : public AddFoodColoringStepViewBase {};

}
