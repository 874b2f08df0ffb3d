#pragma once

#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

class BakingFlash;
class DoughvaleTapHint;
class Freezer;
class PushButtonApplianceTool;

/// The child freezes the dessert in a push-button freezer; like the bake step, it has only the common step data.
class FreezeRecipeStep : public RecipeStep {};

/// Puts the dessert in front of the chosen freezer, picks the prompt that suits it, relays its taps and outcome, and
/// resets it behind a flash a second after a failure.
class FreezeStepView : public RecipeStepView<FreezeRecipeStep> {
public:
    static constexpr const char* EVENT_FREEZER_FREEZING = "FREEZER_FREEZING";
    static constexpr const char* EVENT_FREEZER_TAP = "FREEZER_TAP";
    static constexpr const char* EVENT_FREEZER_SUCCESS = "FREEZER_SUCCESS";
    static constexpr const char* EVENT_FREEZER_FAIL = "FREEZER_FAIL";
    static constexpr const char* PROMPT_FREEZER = "PROMPT_FREEZER";
    static constexpr const char* PROMPT_FREEZER_BASIC = "PROMPT_FREEZER_BASIC";
    static constexpr const char* PROMPT_FREEZER_ENHANCED = "PROMPT_FREEZER_ENHANCED";
    static constexpr float DESSERT_RESCALING_THRESHOLD = 0.9f;
    static constexpr float WAIT_TIME_BEFORE_SHOWING_RESET_BUTTON = 1.0f;
    static constexpr const char* DEFAULT_TARGET_TAG = "TargetItem";

    static void Describe(Fields<FreezeStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void PlayApplianceVOs(Ref<Freezer> appliance);

    Ref<Freezer> GetSelectedFreezer() const { return m_SelectedAppliance; }
    Ref<RecipeItem> GetFreezingItem() const { return m_FreezingItem; }

protected:
    void WhenDestroyed() override;
    void EachFrame() override;

    void InitAppliance(Ref<ApplianceTool> appliance) override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void Reset() override;
    void OnHideCompleted() override;
    void ReplaceAppliance(Ref<ApplianceTool> appliance) override;

    virtual void SetDessert();
    virtual void RescaleDessert();
    virtual void StartReset();
    virtual void OnFail();
    virtual void OnSuccess();

    Ref<Freezer> m_SelectedAppliance;
    Ref<BakingFlash> m_FlashAnimation;
    Ref<RecipeItem> m_FreezingItem;
    float m_ResetTimer = 0;
    bool m_FailEventSent = false;
};

/// The game's freeze screen: a hand shows where to tap until the child first touches the button, and an
/// advertisement may be asked for as it opens.
class DoughvaleFreezeStepView : public FreezeStepView {
public:
    static constexpr const char* AD_LOCATION = "InGame";

    static void Describe(Fields<DoughvaleFreezeStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewOpened() override;

    void StartHandHint();
    void StopHandHint();

protected:
    void OnStepStarted() override;
    /// A cake pop or candy apple goes into the freezer without its plate, which comes back when the screen goes.
    void SetDessert() override;
    /// Fits what the dessert draws into the freezer's window: no larger than it, and standing on its floor.
    void FitDrawnDessert();
    void WhenDestroyed() override;
    /// Once the button is let go too soon, or the freezer has started again after freezing too hard, the hand
    /// comes back.
    void EachFrame() override;

    /// Times a holding hand's press for the chosen freezer's pace and puts it on its button.
    void PaceTapHint();

    Ref<DoughvaleTapHint> m_TapHint;
    bool m_HintWaitsForTheFreezer = false;
    Ref<SceneObject> m_BlasterFreezerPlaceHolder;
    Ref<SceneObject> m_HiddenPlate;
};

/// Says the step's "FREEZER_FAIL" line when freezing fails, and plays a sound when it succeeds.
class FreezeStepListener : public RecipeStepListener {
public:
    static void Describe(Fields<FreezeStepListener>& fields);

    void OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep, const std::string& eventName,
                           const std::any& parameter) override;

private:
    std::shared_ptr<AudioClip> m_SuccessClip;
};

}
