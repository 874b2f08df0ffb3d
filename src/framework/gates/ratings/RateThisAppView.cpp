/*
 * Pauses voice playback while the rating screen is open and resumes it on closing, keeping in one
 * flag whether there is anything to resume. Creation lays out the screen and subscribes the
 * remind-later button, which closes the screen through the flow manager; destruction unsubscribes
 * it. The stars component hides its own object when created and tints its images from a style.
 */
#include "framework/gates/ratings/RateThisAppView.h"

#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/widgets/KUIImage.h"

namespace Kelto::Ratings {

REGISTER_TYPE(RateThisAppView, Flow::View);
REGISTER_TYPE(RateThisAppPromptStars, Component);

using Audio::AudioManager;
using Audio::Voiceovers::VoiceoverManager;

void RateThisAppView::Describe(Fields<RateThisAppView>& fields) {
    fields.Optional("starsContainer", &RateThisAppView::StarsContainer);
    fields.Optional("message", &RateThisAppView::Message);
    fields.Optional("newPosition", &RateThisAppView::NewPosition);
    fields.Optional("remindLater", &RateThisAppView::RemindLater);
}

void RateThisAppView::WhenCreated() {
    View::WhenCreated();
    // Without a stars container the message keeps its authored position, because the move is tied
    // to hiding the stars.
    if (StarsContainer) {
        StarsContainer->SetActive(false);
        if (Message) Message->SetPosition(NewPosition);
    }
    if (RemindLater) RemindLater->ButtonFiredResponse.Add(this, &RateThisAppView::OnRemindLater);
}

void RateThisAppView::WhenDestroyed() {
    if (RemindLater) RemindLater->ButtonFiredResponse.Remove(this, &RateThisAppView::OnRemindLater);
    View::WhenDestroyed();
}

void RateThisAppView::OnRemindLater() {
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction("CLOSE", {}, {}, eLoadMode::ADDITIVE);
}

void RateThisAppView::OnViewOpened() {
    View::OnViewOpened();
    // Remembered so that closing resumes voices only if they were enabled at opening; a player who
    // had them off gets no resume call.
    _voiceoversEnableOnPause = !AudioManager::IsInstanceNull() && AudioManager::Instance()->IsVOEnabled();
    if (!_voiceoversEnableOnPause) return;
    AudioManager::Instance()->PauseVOSFX();
    if (!VoiceoverManager::IsInstanceNull()) VoiceoverManager::Instance()->Pause();
}

void RateThisAppView::OnViewClosed() {
    // The exchange clears the flag as it reads it, so a second close without a new opening resumes
    // nothing.
    if (std::exchange(_voiceoversEnableOnPause, false)) {
        if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->ResumeVOSFX();
        if (!VoiceoverManager::IsInstanceNull()) VoiceoverManager::Instance()->Resume();
    }
    View::OnViewClosed();
}

void RateThisAppPromptStars::Describe(Fields<RateThisAppPromptStars>& fields) {
    fields.Optional("images", &RateThisAppPromptStars::_images);
    fields.Optional("style", &RateThisAppPromptStars::_style);
}

void RateThisAppPromptStars::WhenCreated() {
    Component::WhenCreated();
    GetObject().SetActive(false);
}

void RateThisAppPromptStars::SetStyle(const std::shared_ptr<UI::KUIStyleResource>& style) {
    _style = style;
    // A null style is still stored, but the images keep the colour they had.
    if (!style) return;
    for (const Ref<UI::KUIImage>& image : _images)
        if (image) image->SetColor(style->PrimaryColor);
}

}
