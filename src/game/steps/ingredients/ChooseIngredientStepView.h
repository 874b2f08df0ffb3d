#pragma once

#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
}
namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {

class Bowl;
class ChooseIngredientSceneSetup;
class HintAnimation;
class IngredientObject;

/// The child picks one of several ingredients; the next step receives it.
class ChooseIngredientRecipeStep : public RecipeStep {
public:
    using IngredientTable = OrderedMap<std::string, RecipeIngredient>;

    void LoadStep(const XmlNode& element) override;

    /// One entry per ingredient offered, in the order of the recipe file.
    const IngredientTable& ToChooseIngredientsList() const { return m_ToChooseIngredients; }
    IngredientTable& ToChooseIngredientsList() { return m_ToChooseIngredients; }

private:
    IngredientTable m_ToChooseIngredients;
};

/// The ingredients slide in side by side, each behind an invisible button. The first touch on one chooses it: it
/// joins the recipe's kept ingredients and the recipe moves on at once, handing it over as "Ingredient".
class ChooseIngredientStepViewBase : public RecipeStepView<ChooseIngredientRecipeStep> {
public:
    static constexpr float ITEM_ANIMATION_VELOCITY = 850;
    /// How much nearer than the others the chosen ingredient stands while they leave: more than an item is deep.
    static constexpr float CHOSEN_NEARER = 10;
    static constexpr const char* SELECTION_BUTTON_NAME = "SelectionButton";

    static void Describe(Fields<ChooseIngredientStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;
    void StartClosingSequence() override;
    void OnViewClosed() override;

    Ref<ChooseIngredientSceneSetup> CustomSceneSetup() const;
    Ref<Bowl> BowlInView() const { return m_Bowl; }
    const std::vector<Ref<IngredientObject>>& GetIngredientObjects() const { return m_IngredientObjects; }
    const std::vector<Ref<UI::Components::UIButton>>& GetSelectionButtons() const { return m_UIButtons; }
    Ref<IngredientObject> GetChoosenIngredient() const { return m_ChoosenIngredient; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    void LoadStep() override;
    void OnStepStarted() override;
    void OnNextStep() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void Reset() override;
    void OnDisplayCompleted() override;

    virtual void LoadIngredients(const std::string& name);
    virtual void PrepareChoosenIngredient();
    virtual void CreateIngredient(const std::string& name);
    virtual void CreateSelectors();
    virtual void OnLoadSelectionButtons();
    void ShowTapHint();

    bool m_DisplayIngredientOnRight = true;
    /// Plays as a flavour is chosen.
    std::shared_ptr<Engine::AudioClip> m_ChooseSFX;
    Ref<Bowl> m_Bowl;
    std::vector<Ref<IngredientObject>> m_IngredientObjects;
    std::vector<Ref<UI::Components::UIButton>> m_UIButtons;
    Ref<IngredientObject> m_ChoosenIngredient;
    /// A hand that taps one of the ingredients, to show that a touch chooses.
    Ref<HintAnimation> m_TapHint;
};

/// The screen of the choose-ingredient step.
class ChooseIngredientStepView : public ChooseIngredientStepViewBase {};

}
