#pragma once

#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {

class Bowl;
class MixingTool;
class MixingToolController;

/// The child stirs the mixing bowl with a spoon, a whisk or a mixer. Going back from a later step passes over it.
class MixingRecipeStep : public RecipeStep {
public:
    void LoadStep(const XmlNode& element) override;
    bool ShouldSkipStepOnPrevious() const override { return true; }

    float MixingCompletionAngle() const { return m_MixingCompletionAngle; }

private:
    float m_MixingCompletionAngle = 3600;
};

/// Where the mixing step puts its bowl and its tool.
class MixingSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<MixingSceneSetup>& fields);

    Ref<SceneObject> GetBowlAnchor() const { return m_BowlAnchor; }
    Ref<SceneObject> GetMixToolStartAnchor() const { return m_MixToolStartAnchor; }
    Ref<SceneObject> GetMixToolFadeAnchor() const { return m_MixToolFadeAnchor; }
    bool GetMoveBowlIntoScene() const { return m_MoveBowlIntoScene; }
    bool MoveToolIntoScene() const { return m_MoveToolIntoScene; }

protected:
    Ref<SceneObject> m_BowlAnchor;
    Ref<SceneObject> m_MixToolStartAnchor;
    Ref<SceneObject> m_MixToolFadeAnchor;
    bool m_MoveBowlIntoScene = true;
    bool m_MoveToolIntoScene = false;
};

/// The game's mixing arrangement, with a warm glow under the bowl for the steps that cook.
class DoughvaleMixingSceneSetup : public MixingSceneSetup {
public:
    static void Describe(Fields<DoughvaleMixingSceneSetup>& fields);

    void EnableBackground(bool enabled) override;

private:
    Ref<Renderer> m_HeatRenderer;
    bool m_HeatEnabled = false;
};

/// Brings in the bowl and the chosen tool, hands the tool to the bowl's controller, and finishes as soon as the child
/// lets go of a fully mixed bowl.
class MixingStepView : public RecipeStepView<MixingRecipeStep> {
public:
    static constexpr const char* EVENT_MIXING_EVENT = "MIXING_EVENT";
    static constexpr const char* EVENT_MIXING_RATIO_CHANGED = "MIXING_RATIO_CHANGED_EVENT";
    static constexpr const char* EVENT_MIXING_FAIL = "MIXING_FAIL";
    static constexpr const char* HAND_MIXER = "HAND_MIXING";
    static constexpr const char* AUTO_MIXER = "AUTO_MIXING";

    static void Describe(Fields<MixingStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;
    void StartClosingSequence() override;

    Ref<MixingSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<MixingSceneSetup>(); }
    Ref<MixingToolController> GetMixingToolController() const { return m_MixingToolController; }
    Ref<MixingTool> GetMixingTool() const { return m_MixingTool; }
    Ref<Bowl> GetBowl() const { return m_Bowl; }

protected:
    void WhenDestroyed() override;
    void WhenAppPaused(bool isPaused) override;

    void LoadStep() override;
    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void ReplaceAppliance(Ref<ApplianceTool> appliance) override;
    void OnPreviousStep() override;
    void OnDisplayCompleted() override;
    void OnHideCompleted() override;

    virtual void OnToolRemoved();
    virtual void ResetMixing();
    virtual void InitMixing(Ref<MixingTool> tool);
    virtual void UnloadMixingTool();

    /// Shows the egg layer when the bowl holds eggs.
    void UpdateEggLayer();

    Ref<Bowl> m_Bowl;
    Ref<MixingTool> m_MixingTool;
    Ref<MixingToolController> m_MixingToolController;
    bool m_HasShownCheckmark = false;
};

}
