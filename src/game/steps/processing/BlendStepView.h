#pragma once

#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::Baking {

class BlenderBase;
class Checkmark;
class Bowl;

/// The child runs a blender: the recipe's jar goes onto a blender base, the lid goes on, and the child blends long
/// enough, but not too long. In a recipe: `<Blend hasLid="false">`, with the jar as the step's bowl and one or more
/// blender bases as its appliances.
class BlendRecipeStep : public RecipeStep {
public:
    static constexpr const char* BLENDER_LID_ATTRIBUTE_KEY = "hasLid";

    void LoadStep(const XmlNode& element) override;

    bool HasLid() const { return m_HasLid; }

protected:
    /// "true" or "false" in any case; other text is false, and an absent attribute leaves the default.
    static void ReadFlag(const XmlNode& element, std::string_view name, bool& value);

    bool m_HasLid = true;
};

/// The food processor's step: `<FoodProcessing autoFill="true">` tops the jar up with iced water on success.
class FoodProcessingRecipeStep : public BlendRecipeStep {
public:
    static constexpr const char* AUTO_FILL_ATTRIBUTE_KEY = "autoFill";

    void LoadStep(const XmlNode& element) override;

    bool AutoFill() const { return m_AutoFill; }

protected:
    bool m_AutoFill = false;
};

/// What the blend screens share, for a step of class `T`.
class BlendStepViewBase : public RecipeStepViewBase {
public:
    static constexpr int BLENDER_PARTS_COUNT = 2;
    static constexpr float BLENDER_PARTS_MOVE_DURATION = 1;
    static constexpr float BLENDER_CAPS_START_OFFSET = 50;
    static constexpr const char* BLEND_SUCCESS_EVENT = "BlendSuccess";
    static constexpr const char* BLEND_FAILED_EVENT = "BlendFailed";
    static constexpr const char* BLENDER_NULL_ERROR = "m_CurrentBlenderBase is null.";

    static void Describe(Fields<BlendStepViewBase>& fields);

    Ref<BlenderBase> GetCurrentBlenderBase() const { return m_CurrentBlenderBase; }
    Ref<Bowl> GetBlender() const { return m_Blender; }
    bool HasLid() const { return m_HasLid; }
    float GetCarriedBlendTimer() const { return m_BlendTimer; }
    Ref<BlendSceneSetup> GetBlendSceneSetup() const { return GetSceneSetup().As<BlendSceneSetup>(); }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartClosingSequence() override;

protected:
    void WhenDestroyed() override;
    void OnHideCompleted() override;

    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnPreviousStep() override;
    void OnStepChanged() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void ReplaceAppliance(Ref<ApplianceTool> appliance) override;

    virtual void OnSuccess();
    virtual void OnFailed();
    virtual void MountBlenderOnBase();
    virtual void OnItemMoved(Ref<SceneObject> movedObject);
    virtual void OnMountCompleted(Ref<SceneObject> movedObject);
    virtual void OnReadyToBlend(Ref<SceneObject> movedObject = nullptr);
    /// Whether this screen takes steps of that class.
    virtual bool IsBlendStep(const RecipeStep& step) const { return dynamic_cast<const BlendRecipeStep*>(&step); }

    bool AcceptsStep(const RecipeStep& step) const override { return IsBlendStep(step); }
    void ResetBlenderVisuals();
    /// Brings the lid, left on the base once the jar has come off it, down onto the base's top.
    void LowerLidOntoBase();

    Ref<SceneObject> m_BlenderBaseAnchor;
    float m_BlenderPartsMoveDuration = BLENDER_PARTS_MOVE_DURATION;
    bool m_MoveBlenderBowlToBase = true;
    Ref<BlenderBase> m_CurrentBlenderBase;
    Ref<Bowl> m_Blender;
    Ref<InterpolationAnimation> m_MountBlenderOnBaseAnimation;
    int m_ItemInPlace = 0;
    bool m_HasLid = true;
    Ref<SceneObject> m_BlenderOriginalParent;
    bool m_HasRecordedParent = false;
    /// The tick that came down with a jar kept for the next step: it stays with this step.
    Ref<Checkmark> m_KeptJarTick;
    bool m_BlenderAnimationHasResetOnce = false;
    float m_BlendTimer = 0;
};

/// The blend screen, typed by its step class.
template <class T = BlendRecipeStep>
class BlendStepViewT : public BlendStepViewBase {
public:
    /// Empty until the view has loaded.
    Ref<T> GetStep() const { return static_cast<T*>(m_RecipeStep.get()); }

protected:
    bool IsBlendStep(const RecipeStep& step) const override { return dynamic_cast<const T*>(&step) != nullptr; }
};

/// The blend step's screen.
class BlendStepView : public BlendStepViewT<BlendRecipeStep> {
public:
    static void Describe(Fields<BlendStepView>&) {}
};

/// The food processor's screen: it says which kind of base is in use, can top the jar up with iced water, and can
/// take the jar away when the step ends.
template <class T = FoodProcessingRecipeStep>
class FoodProcessingStepViewT : public BlendStepViewT<T> {
public:
    static constexpr const char* EVENT_READY_TO_PULSE = "READY_TO_PULSE";

    Ref<FoodProcessingSceneSetup> CustomSceneSetup() const {
        return this->GetSceneSetup().template As<FoodProcessingSceneSetup>();
    }
    bool GetAutoFill() const { return m_AutoFill; }

protected:
    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnPayoffEnded() override;
    void OnSuccess() override;

    bool m_AutoFill = false;
};

/// The food-processing step's screen.
class FoodProcessingStepView : public FoodProcessingStepViewT<FoodProcessingRecipeStep> {
public:
    static void Describe(Fields<FoodProcessingStepView>&) {}
};

/// Says the step's "BLENDER_FAIL" line when a blend fails, and rings and says "BLENDER_SUCCESS" when it works.
class BlendStepListener : public RecipeStepListener {
public:
    static constexpr const char* BLENDER_SUCCESS_VO_KEY = "BLENDER_SUCCESS";
    static constexpr const char* BLENDER_FAIL_VO_KEY = "BLENDER_FAIL";

    static void Describe(Fields<BlendStepListener>& fields);

    void OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep, const std::string& eventName,
                           const std::any& parameter) override;

private:
    std::shared_ptr<AudioClip> m_SuccessClip;
};

/// Tells the child to pulse the button or turn the crank, and warns against over-mixing once the instructions are over.
class FoodProcessingStepListener : public RecipeStepListener {
public:
    static constexpr const char* PULSE_VO_KEY = "PULSE";
    static constexpr const char* ROTATE_VO_KEY = "ROTATE";
    static constexpr const char* OVERMIX_WARNING_VO = "Recipes_Common_Overmix";
    static constexpr const char* RETRY_VO = "Recipes_Common_TryAgain_Overblend";
    static constexpr float WARNING_DELAY = 2;
    static constexpr float WARNING_DELAY_AFTER_FAILURE = 3;

    static void Describe(Fields<FoodProcessingStepListener>&) {}

    void OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep, const std::string& eventName,
                           const std::any& parameter) override;
    bool HasFailed() const { return m_OnReset; }

    void PrepareToPlayWarningVO();
    void PlayWarningVO();

protected:
    void WhenDisabled() override;

private:
    void ListenForQueueEnd();

    bool m_OnReset = false;
};

}
