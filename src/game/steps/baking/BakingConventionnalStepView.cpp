/*
 * Takes a dessert through a timed bake in the oven that was picked. Picking an oven places the
 * dessert in it, loads the oven's close-up, prepares a timer and zooms in. The close-up's
 * TIMER_SET zooms back out and starts the timer, whose ratio then drives both oven and dessert
 * frame by frame. When time is up the oven is told to end, and its COOLDOWN_ENDED finishes the
 * step. The Doughvale screen follows the same path but holds the finish back while an ad or the
 * oven is still awaited.
 */
#include "game/steps/baking/BakingConventionnalStepView.h"

#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/time/Timer.h"
#include "game/menu/MarketingUtilities.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/views/ConfettiMaker.h"
#include "game/steps/baking/OvenConventionnal.h"

namespace Kelto::Baking {

REGISTER_STEP(BakingConventionnalRecipeStep);
REGISTER_TYPE(BakingConventionnalStepView, RecipeStepViewBase);
REGISTER_TYPE(DoughvaleBakingConventionalStepView, BakingConventionnalStepView);

using Doughvale::MarketingUtilities;

void BakingConventionnalRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    // Set before the read, so the default stands unless the read replaces it.
    m_BakeDuration = DEFAULT_BAKE_DURATION;
    RecipeXml::Read(element, ATTRIBUTE_TIMER, m_BakeDuration);
}

// The screen

void BakingConventionnalStepView::Describe(Fields<BakingConventionnalStepView>& fields) {
    fields.Optional("sceneSetups", &BakingConventionnalStepView::m_SceneSetups);
    fields.Optional("zoomInView", &BakingConventionnalStepView::m_ZoomInView);
    fields.Optional("zoomOutView", &BakingConventionnalStepView::m_ZoomOutView);
    fields.Optional("bakeDurationFactor", &BakingConventionnalStepView::m_BakeDurationFactor);
    fields.Optional("upgradedPlaceHolderOven", &BakingConventionnalStepView::m_UpgradedPlaceHolderOven);
    fields.Optional("zoomingInSFX", &BakingConventionnalStepView::m_ZoomingInSFX);
}

// Constructor and destructor are defaulted here, where Timer.h is included, because a unique_ptr
// needs the complete type to destroy what it owns.
BakingConventionnalStepView::BakingConventionnalStepView() = default;
BakingConventionnalStepView::~BakingConventionnalStepView() = default;

Ref<BakingConventionnalSceneSetup> BakingConventionnalStepView::GetCustomSceneSetup() const {
    // A scene setup of another type gives a null reference, so callers test the result before they
    // use its anchors.
    return GetSceneSetup().As<BakingConventionnalSceneSetup>();
}

void BakingConventionnalStepView::LoadStep() {
    RecipeStepView::LoadStep();
    Init();
}

void BakingConventionnalStepView::Init() {
    if (m_RecipeStep && !RecipeManager::IsInstanceNull())
        m_Dessert = RecipeManager::Instance()->GetRecipeItem(m_RecipeStep->RetrieveComponentIDByTag(ITEM_TAG));
    // The dessert stays hidden until SetDessert has put it in the chosen oven; the placeholder
    // oven below stands in until SetSelectedOven hides it.
    if (m_Dessert) m_Dessert->GetObject().SetActive(false);
    DisplayView(eZoomView::ZOOM_OUT);
    if (m_UpgradedPlaceHolderOven) m_UpgradedPlaceHolderOven->SetActive(true);
}

void BakingConventionnalStepView::DisplayView(eZoomView zoomView) {
    // Asking for the view already shown does nothing, so the sound and the prompt are not
    // repeated. NONE is let through even when it is the current value, which switches off
    // whichever views exist.
    if (m_CurrentZoomView == zoomView && m_CurrentZoomView != eZoomView::NONE) return;
    if (m_ZoomOutView) m_ZoomOutView->SetActive(zoomView == eZoomView::ZOOM_OUT);
    if (m_ZoomInView) {
        // The active state has to be looked at before SetActive changes it, or the zoom sound
        // would not play.
        if (zoomView == eZoomView::ZOOM_IN && !m_ZoomInView->IsActiveSelf() && m_ZoomingInSFX)
            AudioManager::Instance()->PlaySFX(m_ZoomingInSFX);
        m_ZoomInView->SetActive(zoomView == eZoomView::ZOOM_IN);
        ResumePrompt();
    }
    m_CurrentZoomView = zoomView;
}

void BakingConventionnalStepView::InitAppliance(Ref<ApplianceTool> appliance) {
    if (const Ref<OvenConventionnal> oven = appliance.As<OvenConventionnal>()) {
        // Set before the calls below: SetDessert, reached through SetSelectedOven, returns early
        // without it, and SetTimer takes the oven's duration factor from it.
        m_SelectedOven = oven;
        SendEvent(EVENT_APPLIANCE_CHOOSEN);
        SetSelectedOven(oven);
        SetSelectedOvenCloseUp(oven);
        SetTimer();
        DisplayView(eZoomView::ZOOM_IN);
    }
    RecipeStepView::InitAppliance(appliance);
}

void BakingConventionnalStepView::SetSelectedOven(Ref<OvenConventionnal> oven) {
    oven->RegisterObserver(this);
    SceneObject& object = oven->GetObject();
    // Without a zoomed-out view the oven hangs under this screen's own object.
    object.SetParent(m_ZoomOutView ? m_ZoomOutView : Ref<SceneObject>(&GetObject()));
    if (const Ref<BakingConventionnalSceneSetup> setup = GetCustomSceneSetup(); setup && setup->GetToolAnchor()) {
        object.SetPosition(setup->GetToolAnchor()->GetPosition());
        object.SetLocalScale(setup->GetToolAnchor()->GetLocalScale());
    }
    if (m_UpgradedPlaceHolderOven) m_UpgradedPlaceHolderOven->SetActive(false);
    SetDessert();
}

void BakingConventionnalStepView::SetSelectedOvenCloseUp(Ref<OvenConventionnal> oven) {
    // A close-up left from an earlier choice is unregistered and destroyed first, so its events no
    // longer arrive and only the new one remains.
    if (m_SelectedOvenCloseUp) {
        m_SelectedOvenCloseUp->UnregisterObserver(this);
        m_SelectedOvenCloseUp->GetObject().Destroy();
    }
    const std::string name = oven->GetItemID() + CLOSEUP_SUFFIX;
    const Ref<ApplianceTool> tool = RecipeAssetsLoader::LoadAssetItem<ApplianceTool>(name);
    m_SelectedOvenCloseUp = tool.As<OvenConventionnalCloseUp>();
    if (!m_SelectedOvenCloseUp) {
        Log::Error("The oven {} has no close-up {} to set its timer", oven->GetItemID(), name);
        // The item loaded but is not a close-up, so it is destroyed here rather than left in the
        // scene with no one holding it.
        if (tool) tool->GetObject().Destroy();
        return;
    }
    m_SelectedOvenCloseUp->RegisterObserver(this);
    m_SelectedOvenCloseUp->GetObject().SetParent(m_ZoomInView ? m_ZoomInView : Ref<SceneObject>(&GetObject()));
    m_SelectedOvenCloseUp->Init(GetStep()->GetBakeDuration());
}

void BakingConventionnalStepView::SetTimer() {
    const float factor = m_SelectedOven ? m_SelectedOven->GetOvenBakeDurationFactor() : 1;
    // Both factors shorten or stretch the real wait only. A step duration of 20 with a screen
    // factor of 0.5 and an oven factor of 0.8 runs for 8, while the close-up and the oven are
    // still given 20. The timer is not started here; OnTimerSet does that.
    m_BakingTimer = std::make_unique<Timer>(GetStep()->GetBakeDuration() * m_BakeDurationFactor * factor);
    m_BakingTimer->OnDone.Add(this, &BakingConventionnalStepView::OnBakingTimeOut);
}

void BakingConventionnalStepView::SetDessert() {
    if (!m_Dessert || !m_SelectedOven) return;
    SceneObject& dessert = m_Dessert->GetObject();
    dessert.SetActive(true);
    // Touch handling is switched off on the whole dessert, inactive children included, so that
    // parts shown later do not react either.
    for (const Ref<BakingTouchableObject>& touchable :
         dessert.GetComponentsInChildren<BakingTouchableObject>(eSearch::INCLUDE_INACTIVE))
        touchable->SetIsActive(false);
    const Ref<SceneObject> anchor = m_SelectedOven->GetBakeDessertAnchor();
    dessert.SetParent(anchor ? anchor : Ref<SceneObject>(&m_SelectedOven->GetObject()));
    // Position and rotation are set after the parent, since they are relative to the oven's
    // anchor.
    dessert.SetLocalPosition(Vector3(0));
    dessert.SetLocalRotation(Quaternion(1, 0, 0, 0));
    if (auto* baking = dynamic_cast<IBakingItem*>(m_Dessert.Get()))
        dessert.SetLocalScale(baking->ScaleInOven());
    else
        Log::Error("The dessert {} cannot bake in this oven", m_Dessert->GetItemID());
}

void BakingConventionnalStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    using events = BakingConventionnalTimerHandle::events;
    if (const auto* event = std::any_cast<events>(&args)) {
        // TIMER_SET counts only while zoomed in and only from the current close-up. OnTimerSet
        // zooms out at once, so a repeated event is ignored and cannot start the bake again.
        if (m_CurrentZoomView == eZoomView::ZOOM_IN && m_SelectedOvenCloseUp &&
            subject.As<OvenConventionnalCloseUp>() == m_SelectedOvenCloseUp && *event == events::TIMER_SET)
            OnTimerSet();
    } else if (const auto* oven = std::any_cast<OvenConventionnal::eOvenConventionnalEvent>(&args)) {
        if (subject.As<OvenConventionnal>() && *oven == OvenConventionnal::eOvenConventionnalEvent::COOLDOWN_ENDED)
            OnOvenCooldownEnded();
    }
}

void BakingConventionnalStepView::OnTimerSet() {
    DisplayView(eZoomView::ZOOM_OUT);
    m_RecipeStep->SetCurrentPromptKey(OVEN_SET_PROMPT);
    if (m_SelectedOven) m_SelectedOven->Init(GetStep()->GetBakeDuration());
    // dynamic_cast of a null pointer gives null, so a missing dessert is skipped just like one
    // that is not an IBakingItem.
    if (auto* baking = dynamic_cast<IBakingItem*>(m_Dessert.Get())) baking->Reset();
    if (m_BakingTimer) m_BakingTimer->Start();
}

void BakingConventionnalStepView::EachFrame() {
    RecipeStepView::EachFrame();
    // While the game is paused the timer is not updated, so the bake stands still and goes on from
    // the same ratio.
    if (PauseManager::Instance()->IsPaused() || !m_BakingTimer || !m_BakingTimer->IsStarted() ||
        m_BakingTimer->IsDone())
        return;
    m_BakingTimer->Update();
    // Update can run OnBakingTimeOut, and what follows from it may reach WhenDestroyed, which
    // resets the timer; hence the second test before the ratio is read.
    if (!m_BakingTimer) return;
    const float ratio = m_BakingTimer->GetRatio();
    if (m_SelectedOven) m_SelectedOven->UpdateRatio(ratio);
    if (auto* baking = dynamic_cast<IBakingItem*>(m_Dessert.Get())) baking->OnBaking(ratio);
}

void BakingConventionnalStepView::OnBakingTimeOut() {
    if (auto* baking = dynamic_cast<IBakingItem*>(m_Dessert.Get())) baking->OnBaked();
    // The step does not finish here: the oven still has its cooldown to go through, and OnNotify
    // waits for the end of it.
    if (m_SelectedOven) m_SelectedOven->End();
}

void BakingConventionnalStepView::OnOvenCooldownEnded() { OnStepFinish(); }

void BakingConventionnalStepView::OnViewClosed() {
    RecipeStepView::OnViewClosed();
    // The dessert outlives this screen.
    if (m_Dessert && !RecipeManager::IsInstanceNull())
        m_Dessert->GetObject().SetParent(&RecipeManager::Instance()->GetObject());
}

void BakingConventionnalStepView::WhenDestroyed() {
    RecipeStepView::WhenDestroyed();
    // The observers come off while the references still exist, and the timer goes with them
    // because its OnDone holds a call into this screen.
    if (m_SelectedOven) m_SelectedOven->UnregisterObserver(this);
    if (m_SelectedOvenCloseUp) m_SelectedOvenCloseUp->UnregisterObserver(this);
    m_BakingTimer.reset();
    m_Dessert = nullptr;
    m_SelectedOven = nullptr;
    m_SelectedOvenCloseUp = nullptr;
    m_ZoomInView = nullptr;
    m_ZoomOutView = nullptr;
    m_UpgradedPlaceHolderOven = nullptr;
}

// The game's screen

void DoughvaleBakingConventionalStepView::OnTimerSet() {
    BakingConventionnalStepView::OnTimerSet();
    MarketingUtilities::OnAdEnded.Add({this, &DoughvaleBakingConventionalStepView::OnAdEnded});
    // The returned flag decides whether OnStepFinish has to wait for OnAdEnded; when it is false,
    // the oven alone holds the finish back.
    m_IsWaitingForAd = MarketingUtilities::IsTriggeringAd(AD_LOCATION);
}

void DoughvaleBakingConventionalStepView::OnOvenCooldownEnded() {
    m_IsWaitingOnOven = false;
    BakingConventionnalStepView::OnOvenCooldownEnded();
}

void DoughvaleBakingConventionalStepView::OnStepFinish() {
    // Oven and ad each clear their own flag and then try to finish, so whichever comes last
    // succeeds. If the oven cools down during the ad, its attempt returns here and the ad's end
    // completes the step.
    if (m_IsWaitingForAd || m_IsWaitingOnOven) return;
    // Taken off once the step really finishes, so the end of a later ad does not finish it a
    // second time.
    MarketingUtilities::OnAdEnded.Remove({this, &DoughvaleBakingConventionalStepView::OnAdEnded});
    BakingConventionnalStepView::OnStepFinish();
}

void DoughvaleBakingConventionalStepView::OnAdEnded() {
    m_IsWaitingForAd = false;
    OnStepFinish();
}

void DoughvaleBakingConventionalStepView::OnViewClosed() {
    if (m_Confetti) m_Confetti->End();
    BakingConventionnalStepView::OnViewClosed();
}

void DoughvaleBakingConventionalStepView::WhenDestroyed() {
    // Leaving during the bake must not leave a call into this screen behind.
    MarketingUtilities::OnAdEnded.Remove({this, &DoughvaleBakingConventionalStepView::OnAdEnded});
    BakingConventionnalStepView::WhenDestroyed();
}

}
