#pragma once

#include "game/items/IngredientObject.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Kelto::Baking {

class CupcakesBowl;
class DoughvaleDragHint;
class PaperCupIngredientObject;

/// The child lines the cupcake tray with paper cups.
class AddPaperCupRecipeStep : public RecipeStep {};

/// The paper cups stand on the counter beside the cupcake tray. The child drags them in one by one, each finds its own
/// place, and the step ends by itself once every cup is in. A tray of designs, when the step has one, dresses the
/// cups still on the counter in the design tapped.
class AddPaperCupsStepViewBase : public RecipeStepView<AddPaperCupRecipeStep>, public IBakingTrayListener {
public:
    static constexpr const char* ADDING = "ADDING";
    static constexpr const char* DESIGN_SPRITE_PREFIX = "PaperCup";
    static constexpr const char* DESIGN_CUSTOM_VO_KEY = "ADD_ITEM";

    static void Describe(Fields<AddPaperCupsStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;
    void StartClosingSequence() override;

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}
    /// A design carried from the tray dresses the cups as a tap does, and carried into a free place of the cupcake
    /// tray it also puts a cup there, as a cup carried from the counter does.
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;

    const std::vector<Ref<PaperCupIngredientObject>>& GetPaperCups() const { return m_PaperCupsObjects; }
    const std::vector<Ref<PaperCupIngredientObject>>& GetPlacedPaperCups() const { return m_PaperCupsObjectsHidden; }
    Ref<CupcakesBowl> GetCupcakesBowl() const { return m_Bowl; }

    virtual void OnIngredientAnimationOver(Ref<IngredientObject> paperCupObject);
    void InitPaperCups();
    void SetPaperCupsActive(bool isActive);

protected:
    void WhenDestroyed() override;
    void WhenAppFocused(bool isFocused) override;

    void LoadStep() override;
    void LoadTray() override;
    void OnStepStarted() override;
    void OnStepFinish() override;
    void OnDisplayCompleted() override;
    void OnHideCompleted() override;

    /// Dresses every cup still on the counter in that design.
    void SetDesign(const std::string& design);
    void RebuildIdlePrompts();
    void ParentCupsToTray();
    /// The hand carries the first cup still on the counter into the first free place, one cup at a time; it is put
    /// away while the child holds one.
    void ShowCupHint();
    void HideCupHint();

    Ref<SceneObject> m_BowlAnchor;
    std::vector<Ref<PaperCupIngredientObject>> m_PaperCupsObjects;
    std::vector<Ref<PaperCupIngredientObject>> m_PaperCupsObjectsHidden;
    Ref<CupcakesBowl> m_Bowl;
    Ref<DoughvaleDragHint> m_CupHint;
};

/// The screen of the paper-cup step.
class AddPaperCupsStepView : public AddPaperCupsStepViewBase {};

}
