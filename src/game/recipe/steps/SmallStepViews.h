#pragma once

#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/steps/SmallRecipeSteps.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
class TextMesh;
}

namespace Kelto::Baking {

class ConfettiMaker;
class TapSpring;

/// The finished dessert, in the middle of the counter.
class PayoffStepView : public RecipeStepView<PayoffRecipeStep> {
public:
    static void Describe(Fields<PayoffStepView>& fields);

protected:
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnViewOpened() override;
    void OnPreviousStep() override;
    /// The dessert is done: the next button comes at once, and a finger on the dessert makes it spring.
    void OnStepStarted() override;
    /// The dessert goes on to the next screen at its own size.
    void StartClosingSequence() override;

    virtual void StartConfetti();
    virtual void DisplaySpecialOrder();
    virtual void OnSpecialOrderDisplayed(Ref<SceneObject> animatedObj);
    virtual void SpecialOrderVOEnded() {}
    virtual void SetupSpecialOrder() {}

    Ref<SceneObject> m_SpecialOrderItem;
    Ref<RecipeItem> m_SceneItem;
    Ref<SceneObject> m_MainAnchor;
    Ref<ConfettiMaker> m_ConfettiMaker;
    Ref<SceneObject> m_SpecialOrderAnchor;
    std::shared_ptr<AudioClip> m_SpecialOrderClip;
    /// Lies over where the dessert is shown, and springs the dessert once it is there.
    Ref<TapSpring> m_DessertTouch;
};

/// A line of the recipe, and the next button at once.
class EmptyStepView : public RecipeStepView<EmptyRecipeStep> {
public:
    static void Describe(Fields<EmptyStepView>& fields);

protected:
    void LoadStep() override;

    Ref<TextMesh> m_TextMesh;
};

/// The child picks an appliance, and the step is over.
/// Where an appliance that the recipe keeps waits for the steps that use it.
class ApplianceSelectionSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<ApplianceSelectionSceneSetup>& fields);

    Ref<SceneObject> GetApplianceAnchor() const { return m_ApplianceAnchor; }

private:
    /// Its place and scale are given to the appliance.
    Ref<SceneObject> m_ApplianceAnchor;
};

class ApplianceSelectionStepView : public RecipeStepView<ApplianceSelectionRecipeStep> {
public:
    static void Describe(Fields<ApplianceSelectionStepView>& fields);

protected:
    /// None unless the step's arrangement is for choosing an appliance.
    Ref<ApplianceSelectionSceneSetup> GetCustomSceneSetup() const {
        return GetSceneSetup().As<ApplianceSelectionSceneSetup>();
    }

    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnStepStarted() override;
};

}
