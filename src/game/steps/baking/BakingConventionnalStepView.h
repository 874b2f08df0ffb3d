#pragma once

#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class AudioClip;
}

namespace Kelto {
class Timer;
}

namespace Kelto::Baking {

class BakingConventionnalSceneSetup;
class OvenConventionnal;
class OvenConventionnalCloseUp;

/// The child sets an oven's timer knob to the bake time of the recipe and watches the dessert bake.
class BakingConventionnalRecipeStep : public RecipeStep {
public:
    static constexpr const char* ATTRIBUTE_TIMER = "timer";
    /// In dial minutes: sixty make a turn of the knob.
    static constexpr float DEFAULT_BAKE_DURATION = 15;

    void LoadStep(const XmlNode& element) override;

    float GetBakeDuration() const { return m_BakeDuration; }

protected:
    float m_BakeDuration = DEFAULT_BAKE_DURATION;
};

/// Two views of one oven: the far view, with the dessert inside, and the close-up of its timer knob. Choosing an oven
/// zooms in on the knob; setting the knob zooms out and bakes the dessert for a short real time; when the oven has
/// cooled down the step ends.
class BakingConventionnalStepView : public RecipeStepView<BakingConventionnalRecipeStep> {
public:
    enum class eZoomView { ZOOM_OUT, ZOOM_IN, NONE };

    static constexpr const char* EVENT_APPLIANCE_CHOOSEN = "APPLIANCE_CHOOSEN";
    static constexpr const char* ITEM_TAG = "BakingObject";
    static constexpr const char* CLOSEUP_SUFFIX = "CloseUp";
    static constexpr const char* OVEN_SET_PROMPT = "OVEN_SET";
    /// Real seconds per minute on the dial.
    static constexpr float DEFAULT_BAKE_DURATION_FACTOR = 0.2f;

    static void Describe(Fields<BakingConventionnalStepView>& fields);

    BakingConventionnalStepView();
    ~BakingConventionnalStepView() override;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewClosed() override;

    eZoomView GetCurrentZoomView() const { return m_CurrentZoomView; }
    Ref<RecipeItem> GetDessert() const { return m_Dessert; }
    Ref<OvenConventionnal> GetSelectedOven() const { return m_SelectedOven; }
    Ref<OvenConventionnalCloseUp> GetSelectedOvenCloseUp() const { return m_SelectedOvenCloseUp; }
    const Timer* GetBakingTimer() const { return m_BakingTimer.get(); }
    Ref<BakingConventionnalSceneSetup> GetCustomSceneSetup() const;

    void DisplayView(eZoomView zoomView);

protected:
    void WhenDestroyed() override;
    void EachFrame() override;
    void LoadStep() override;
    void InitAppliance(Ref<ApplianceTool> appliance) override;

    virtual void OnBakingTimeOut();
    virtual void OnOvenCooldownEnded();
    virtual void OnTimerSet();
    virtual void SetSelectedOven(Ref<OvenConventionnal> oven);
    virtual void SetSelectedOvenCloseUp(Ref<OvenConventionnal> oven);
    virtual void SetTimer();

    void Init();
    void SetDessert();

    Ref<SceneObject> m_ZoomInView;
    Ref<SceneObject> m_ZoomOutView;
    std::unique_ptr<Timer> m_BakingTimer;
    float m_BakeDurationFactor = DEFAULT_BAKE_DURATION_FACTOR;
    Ref<SceneObject> m_UpgradedPlaceHolderOven;
    Ref<RecipeItem> m_Dessert;
    Ref<OvenConventionnal> m_SelectedOven;
    Ref<OvenConventionnalCloseUp> m_SelectedOvenCloseUp;
    eZoomView m_CurrentZoomView = eZoomView::NONE;
    std::shared_ptr<AudioClip> m_ZoomingInSFX;
};

ENUM_NAMES(BakingConventionnalStepView::eZoomView, ZOOM_OUT, ZOOM_IN, NONE)

/// The game's oven screen: it also asks for an advertisement moment when the timer is set, and ends only once the
/// oven has cooled down and that advertisement, if any, is over.
class DoughvaleBakingConventionalStepView : public BakingConventionnalStepView {
public:
    static constexpr const char* AD_LOCATION = "InGame";

    void OnViewClosed() override;

    bool IsWaitingForAd() const { return m_IsWaitingForAd; }
    bool IsWaitingOnOven() const { return m_IsWaitingOnOven; }
    void OnAdEnded();

protected:
    void WhenDestroyed() override;
    void OnStepFinish() override;
    void OnOvenCooldownEnded() override;
    void OnTimerSet() override;

    bool m_IsWaitingForAd = false;
    bool m_IsWaitingOnOven = true;
};

}
