/*
 * Runs a landing page from loading to closing. Loading either passes straight through, when the
 * page is to be skipped, or waits for the music and then starts the fade, the telemetry and the
 * drawer. A button press, the app going to the background and the skip check on opening all lead
 * to TriggerLandingPageNextAction, which shuts the drawer before it asks the flow to move on. The
 * drawer is enabled at once if it is ready and otherwise when its configuration arrives, so that
 * listener must be gone once the page is left.
 */
#include "framework/crosspromo/drawer/CrossPromoView.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/crosspromo/network/AppDistributor.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/crosspromo/network/KNWDebug.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/widgets/KUIButton.h"

namespace Kelto::CrossPromo {

REGISTER_TYPE(CrossPromoView, View);

using Activity = KeltoNetwork::DrawerUserActivity;

void CrossPromoView::Describe(Fields<CrossPromoView>& fields) {
    fields.Optional("uIPlayButton", &CrossPromoView::UIPlayButton);
    fields.Optional("kUIPlayButton", &CrossPromoView::KUIPlayButton);
    fields.Optional("music", &CrossPromoView::_music);
    fields.Optional("whiteScreenRenderer", &CrossPromoView::m_WhiteScreenRenderer);
    fields.Optional("debugMenu", &CrossPromoView::_debugMenu);
}

// Without a drawer there is nothing to ask, so the page is shown. With one, either the
// configuration's flag or a skip of the default location is enough; while there is no
// configuration, the location still decides.
bool CrossPromoView::ShouldSkipLandingPage() {
    if (CrossPromoDrawer::IsInstanceNull()) return false;
    const Ref<CrossPromoDrawer> drawer = CrossPromoDrawer::Instance();
    const auto& config = drawer->GetConfiguration();
    return (config && config->SkipLandingPage) || drawer->ShouldSkipLocation(CrossPromoConfiguration::DefaultLocation);
}

// Returns 0 as long as there is no drawer or no configuration, which EachFrame treats as a fade
// that is already over.
float CrossPromoView::GetFadeDuration() {
    if (CrossPromoDrawer::IsInstanceNull()) return 0;
    const auto& config = CrossPromoDrawer::Instance()->GetConfiguration();
    return config ? config->CrossPromoSceneFadeInTime : 0;
}

void CrossPromoView::WhenCreated() {
    View::WhenCreated();
    Activity::AddTelemetry(Activity::Keys::EntryPoint, CrossPromoConfiguration::DefaultLocation);
    // The count must be exactly 2: a count of 1 or 3 logs nothing, and neither does the fallback
    // of 0.
    if (Saving::SaveManager::Instance()->Load(CrossPromoDrawer::LaunchCountKey, 0) == 2)
        KeltoTelemetry::LogEvent("LandingPageSession2");
}

void CrossPromoView::WhenEnabled() {
    View::WhenEnabled();
    if (KUIPlayButton) KUIPlayButton->Released.Add(this, &CrossPromoView::OnKUIButtonFired);
    if (UIPlayButton) UIPlayButton->ButtonFiredResponse.Add(this, &CrossPromoView::OnUIButtonFired);
}

// Mirrors WhenEnabled, so that a page that is disabled and enabled again does not hear one press
// twice.
void CrossPromoView::WhenDisabled() {
    if (KUIPlayButton) KUIPlayButton->Released.Remove(this, &CrossPromoView::OnKUIButtonFired);
    if (UIPlayButton) UIPlayButton->ButtonFiredResponse.Remove(this, &CrossPromoView::OnUIButtonFired);
    View::WhenDisabled();
}

void CrossPromoView::WhenDestroyed() {
    View::WhenDestroyed();
    StopListeningForConfiguration();
}

// The handler is static and registered without a view, so it is removed without one too.
// WhenDestroyed calls this as well, for a page that goes away without its next action; a late
// configuration would otherwise enable the drawer with the landing page gone.
void CrossPromoView::StopListeningForConfiguration() {
    CrossPromoDrawer::ConfigurationUpdated.Remove(&CrossPromoView::OnConfigurationUpdated);
}

void CrossPromoView::OnViewLoaded(const FlowParameters& parameters) {
    // A skipped page gets no music, fade, impression or drawer; OnViewOpened then moves on at
    // once.
    if (ShouldSkipLandingPage()) {
        View::OnViewLoaded(parameters);
        return;
    }
    if (!_music.empty() && !m_MusicClip) {
        // The load can finish after this call has returned, when the caller's reference may no
        // longer be valid, so the parameters are copied for OnMusicLoaded.
        m_LoadedParameters = parameters;
        m_MusicRequest = Resources::LoadAsync<AudioClip>(_music);
        m_MusicRequest->WhenDone({this, &CrossPromoView::OnMusicLoaded});
        return;
    }
    OnViewAssetsLoaded(parameters);
}

// A failed load is logged and does not hold up the page: m_MusicClip stays null, and
// OnViewAssetsLoaded then leaves the music out.
void CrossPromoView::OnMusicLoaded() {
    m_MusicClip = m_MusicRequest ? m_MusicRequest->Result : nullptr;
    m_MusicRequest.reset();
    if (!m_MusicClip) Vevazez::LogError("CrossPromo", "The landing page's music could not be loaded: " + _music, this);
    OnViewAssetsLoaded(m_LoadedParameters);
}

// The base class hears of the load only here, so with music to fetch the view does not count as
// loaded until the request is done.
void CrossPromoView::OnViewAssetsLoaded(const FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    _fadeTimer = 0;
    _isFadeActive = true;
    KeltoTelemetry::StartTimedEvent(TimedEventName);
    KeltoTelemetry::LogEvent(ImpressionsEventName);
    if (!CrossPromoDrawer::IsInstanceNull() && CrossPromoDrawer::IsReady())
        CrossPromoDrawer::Instance()->Enable(CrossPromoConfiguration::DefaultLocation);
    else
        CrossPromoDrawer::ConfigurationUpdated.AddOnce(&CrossPromoView::OnConfigurationUpdated);
    if (!Audio::AudioManager::IsInstanceNull() && m_MusicClip) {
        const Ref<Audio::AudioManager> audio = Audio::AudioManager::Instance();
        audio->PlayMusic(m_MusicClip, true, audio->GetMusicVolume(), false, 0);
        audio->SetMusicAsLooping(true);
        audio->SetMusicVolume(1);
    }
}

void CrossPromoView::OnConfigurationUpdated(CrossPromoConfiguration&) {
    CrossPromoDrawer::ConfigurationUpdated.Remove(&CrossPromoView::OnConfigurationUpdated);
    if (!CrossPromoDrawer::IsInstanceNull())
        CrossPromoDrawer::Instance()->Enable(CrossPromoConfiguration::DefaultLocation);
}

void CrossPromoView::OnViewOpened() {
    View::OnViewOpened();
    // The skip check is repeated here because OnViewLoaded only left the page's content out; this
    // is the step that leaves the page.
    if (ShouldSkipLandingPage()) TriggerLandingPageNextAction();
}

void CrossPromoView::EachFrame() {
    View::EachFrame();
    // Without a material to fade, the timer stands still and the fade remains active.
    if (!_isFadeActive || !m_WhiteScreenRenderer || !m_WhiteScreenRenderer->GetMaterial()) return;
    _fadeTimer += Time::Delta();
    // Read anew on each frame, so a configuration that arrives during the fade still changes its
    // length.
    const float duration = GetFadeDuration();
    float alpha = 0;
    // Comparing first also keeps a duration of 0 away from the division. With a duration of 2 and
    // the timer at 0.5, alpha is 1 - 0.25 = 0.75; once the timer reaches 2, alpha is set to
    // exactly 0 and the fade ends.
    if (duration <= _fadeTimer) {
        _fadeTimer = 0;
        _isFadeActive = false;
    } else {
        alpha = 1 - _fadeTimer / duration;
    }
    const auto& material = m_WhiteScreenRenderer->GetMaterial();
    Color color = material->GetColor();
    color.a = alpha;
    material->SetColor(color);
}

void CrossPromoView::OnKUIButtonFired(UI::IKUIButton&) {
    if (KUIPlayButton) {
        // The listener comes off before the page moves on, so a second press cannot trigger the
        // action again.
        KUIPlayButton->Released.Remove(this, &CrossPromoView::OnKUIButtonFired);
        KUIPlayButton->SetInteractable(false);
    }
    TriggerLandingPageNextAction();
}

void CrossPromoView::OnUIButtonFired() {
    if (UIPlayButton) {
        UIPlayButton->ButtonFiredResponse.Remove(this, &CrossPromoView::OnUIButtonFired);
        UIPlayButton->SetEnabled(false);
    }
    TriggerLandingPageNextAction();
}

void CrossPromoView::WhenAppPaused(bool paused) {
    View::WhenAppPaused(paused);
    if (!paused) return;
    // Offline there is no distributor, and so no store page that could be open.
    const auto& distributor = KeltoNetwork::KeltoNetworkService::GetDistributor();
    Activity::AddTelemetry(Activity::Keys::CloseReason,
                           distributor && distributor->IsStoreViewActive() ? "PromptOpen" : "CloseApp");
    // The page is already moving on, so the buttons are switched off to keep a press after the
    // return from asking the flow again.
    if (KUIPlayButton) KUIPlayButton->SetInteractable(false);
    if (UIPlayButton) UIPlayButton->SetEnabled(false);
    TriggerLandingPageNextAction();
}

// The listener goes first: a configuration that arrived after Disable would switch the drawer on
// again.
void CrossPromoView::TriggerLandingPageNextAction() {
    StopListeningForConfiguration();
    if (!CrossPromoDrawer::IsInstanceNull()) CrossPromoDrawer::Instance()->Disable();
    TriggerFlowAction();
}

void CrossPromoView::TriggerFlowAction() {
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction(NextAction, {}, {}, eLoadMode::ADDITIVE);
}

void CrossPromoView::OnViewClosed() {
    View::OnViewClosed();
    KeltoTelemetry::EndTimedEvent(TimedEventName);
    Activity::CloseKNLandingPage();
    AgeGateTelemetry::ClearAgeGateTelemetry();
    // Also covers a close that did not come through TriggerLandingPageNextAction.
    if (!CrossPromoDrawer::IsInstanceNull()) CrossPromoDrawer::Instance()->Disable();
    // Music is stopped only if this page holds a clip, so a page without its own leaves other
    // music alone. Dropping the clip makes the next OnViewLoaded fetch it again.
    if (m_MusicClip) {
        if (!Audio::AudioManager::IsInstanceNull()) Audio::AudioManager::Instance()->StopMusic(true);
        m_MusicClip.reset();
    }
    if (_debugMenu) {
        _debugMenu->GetObject().Destroy();
        _debugMenu = {};
    }
}

}
