#pragma once

#include "framework/foundation/pausing/StoppableRoutine.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Kelto::Baking {

class SlushBowl;
class SlushMachineBowl;
class SlushMachineController;

/// The child fills the slush glass at the machine; the step ends by itself once the glass is full.
class SlushPouringRecipeStep : public RecipeStep {};

/// Where the glass slides away to.
class SlushPouringSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<SlushPouringSceneSetup>& fields);

    Ref<SceneObject> GetGlassAnchor() const { return m_GlassAnchor; }

private:
    Ref<SceneObject> m_GlassAnchor;
};

/// The machine arrives carrying the glass; once it stands, the scene's working machine takes its place, in the
/// flavours that the child made, and pours while the child holds its bowls' buttons. A full glass ends the step
/// after a pause, and after the machine and glass have slid away when the screen is set to.
class SlushPouringStepViewBase : public RecipeStepView<SlushPouringRecipeStep> {
public:
    static constexpr const char* MACHINE_BOWL_ID = "SlushMachineBowl";

    static void Describe(Fields<SlushPouringStepViewBase>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    Ref<SlushPouringSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<SlushPouringSceneSetup>(); }
    Ref<SlushBowl> GetSlushBowl() const { return m_SlushBowl; }
    Ref<SlushMachineController> GetSlushMachineController() const { return m_SlushMachineController; }
    Ref<SlushMachineBowl> GetSlushMachineBowl() const { return m_SlushMachineBowl; }
    bool IsHidingItems() const { return m_HidingItems; }

protected:
    void WhenDestroyed() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnDisplayCompleted() override;
    void OnStepFinish() override;
    void OnNextStep() override;
    /// The machine's pours are the child's; there is nothing to go on to by hand.
    void ShowNextButton() override {}

    /// The working machine's bowls take the colours of what the child put in the machine's glasses.
    virtual void CopyFlavours();

private:
    Routine OnGlassFull();
    Routine HideItems();

    Ref<SlushBowl> m_SlushBowl;
    Ref<SlushMachineController> m_SlushMachineController;
    Ref<SceneObject> m_SlushMachineAnchor;
    float m_TimeBeforeGoingToNextStep = 1.5f;
    bool m_HideItemsOnFinish = false;
    Vector3 m_GlassHiddenOffset{0};
    Vector3 m_SlushMachineHiddenOffset{0};
    float m_TimeToHide = 1;
    Ref<SlushMachineBowl> m_SlushMachineBowl;
    bool m_HidingItems = false;
    StoppableRoutine m_HideRoutine;
    Ref<SceneObject> m_GlassParent;
};

/// The screen of the slush-pouring step.
class SlushPouringStepView : public SlushPouringStepViewBase {};

/// Forwards the screen's events to the base handling; the screen sends none.
class SlushPouringStepListener : public RecipeStepListener {
public:
    static void Describe(Fields<SlushPouringStepListener>&) {}

    void OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep, const std::string& eventName,
                           const std::any& parameter) override;
};

}
