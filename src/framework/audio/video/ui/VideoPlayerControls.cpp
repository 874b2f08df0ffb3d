/*
 * Coordinates the buttons and the seek bar over a video and passes the user's wishes on as events.
 * Button releases, and the back button where there is one, arrive in the handlers, which check the
 * enabled flags before they raise SkipAction, PauseAction or ResumeAction. Show fades in the
 * controls whose flags are set and starts the countdown that ends in Hide. Both timers advance
 * only in EachFrame. The flags should be set before Show, which reads them once per call.
 */
#include "framework/audio/video/ui/VideoPlayerControls.h"

#include "framework/flow/FlowManager.h"
#include "framework/flow/platform/android/BackButton.h"

namespace Kelto::Videos {

REGISTER_TYPE(VideoPlayerControls, Component);

void VideoPlayerControls::Describe(Fields<VideoPlayerControls>& fields) {
    fields.Optional("fullscreenButton", &VideoPlayerControls::_fullscreenButton);
    fields.Optional("skipButton", &VideoPlayerControls::_skipButton);
    fields.Optional("pauseButton", &VideoPlayerControls::_pauseButton);
    fields.Optional("videoSlider", &VideoPlayerControls::_videoSlider);
    fields.Optional("isFullscreenButtonEnabled", &VideoPlayerControls::_isFullscreenButtonEnabled);
    fields.Optional("isSkipButtonEnabled", &VideoPlayerControls::_isSkipButtonEnabled);
    fields.Optional("isPauseButtonEnabled", &VideoPlayerControls::_isPauseButtonEnabled);
    fields.Optional("isVideoSliderEnabled", &VideoPlayerControls::_isVideoSliderEnabled);
    fields.Optional("autoHideDelay", &VideoPlayerControls::_autoHideDelay);
    fields.Optional("pauseButtonIdleSprite", &VideoPlayerControls::_pauseButtonIdleSprite);
    fields.Optional("pauseButtonPressedSprite", &VideoPlayerControls::_pauseButtonPressedSprite);
    fields.Optional("playButtonIdleSprite", &VideoPlayerControls::_playButtonIdleSprite);
    fields.Optional("playButtonPressedSprite", &VideoPlayerControls::_playButtonPressedSprite);
}

void VideoPlayerControls::WhenEnabled() {
    if (_fullscreenButton) {
        // Show and Hide leave this button out, so it never counts as shown and would otherwise
        // decline every tap.
        _fullscreenButton->SetAlwaysTouchable(true);
        _fullscreenButton->Released.Add(this, &VideoPlayerControls::OnScreenTapped);
    }
    if (_skipButton) _skipButton->Released.Add(this, &VideoPlayerControls::OnSkipPressed);
    if (_pauseButton) _pauseButton->Released.Add(this, &VideoPlayerControls::OnPausePressed);
    // The back button shares the skip button's handler, so it too does nothing while skipping is
    // disabled.
    if (!FlowManager::IsInstanceNull())
        if (const auto back = FlowManager::Instance()->GetBackButton())
            back->Pressed.Add(this, &VideoPlayerControls::OnSkipPressed);
}

void VideoPlayerControls::WhenDisabled() {
    if (_fullscreenButton) _fullscreenButton->Released.Remove(this, &VideoPlayerControls::OnScreenTapped);
    if (_skipButton) _skipButton->Released.Remove(this, &VideoPlayerControls::OnSkipPressed);
    if (_pauseButton) _pauseButton->Released.Remove(this, &VideoPlayerControls::OnPausePressed);
    if (!FlowManager::IsInstanceNull())
        if (const auto back = FlowManager::Instance()->GetBackButton())
            back->Pressed.Remove(this, &VideoPlayerControls::OnSkipPressed);
}

void VideoPlayerControls::EachFrame() {
    _hideDelayTimer.Update();
    _showDelayTimer.Update();
}

// A control whose flag is off is told to hide, so calling this again after a flag has changed
// brings the controls into line.
void VideoPlayerControls::Show() {
    _areControlsVisible = true;
    if (_skipButton) _skipButton->SetEnabled(_isSkipButtonEnabled);
    if (_pauseButton) _pauseButton->SetEnabled(_isPauseButtonEnabled);
    if (_videoSlider) _videoSlider->SetEnabled(_isVideoSliderEnabled);
    // Without a delay they stay, also when an earlier showing had one.
    if (_autoHideDelay <= 0) return _hideDelayTimer.Stop();
    // The timer is reused for each showing; without clearing, Hide would be added once more every
    // time.
    _hideDelayTimer.OnDone.Clear();
    _hideDelayTimer.OnDone.Add(this, [this] { Hide(); });
    _hideDelayTimer.Start(_autoHideDelay);
}

// A new delay replaces the handler of an earlier one, so the showing is not asked for twice.
void VideoPlayerControls::Show(float delay) {
    if (delay <= 0) return Show();
    _showDelayTimer.OnDone.Clear();
    _showDelayTimer.OnDone.Add(this, [this] { Show(); });
    _showDelayTimer.Start(delay);
}

// The full-screen button stays touchable, as a tap on it is what brings the controls back.
void VideoPlayerControls::Hide() {
    _areControlsVisible = false;
    if (_skipButton) _skipButton->SetEnabled(false);
    if (_pauseButton) _pauseButton->SetEnabled(false);
    if (_videoSlider) _videoSlider->SetEnabled(false);
}

// Switches the object itself, unlike SetFullscreenButtonEnabled, which only decides whether a tap
// may skip.
void VideoPlayerControls::SetFullscreenButtonActive(bool isActive) {
    if (_fullscreenButton) _fullscreenButton->GetObject().SetActive(isActive);
}

// With controls to show, the first tap shows them and the next one skips.
void VideoPlayerControls::OnScreenTapped() {
    // When only the full-screen button is enabled there is nothing to show, so the first tap
    // already skips. When its flag is off, a tap on visible controls does nothing.
    if (!_areControlsVisible && (_isSkipButtonEnabled || _isPauseButtonEnabled || _isVideoSliderEnabled)) {
        // A delayed showing still pending would otherwise run after this one and start the hide
        // countdown over.
        _showDelayTimer.Stop();
        Show();
    } else if (_isFullscreenButtonEnabled) {
        SkipAction();
    }
}

void VideoPlayerControls::OnSkipPressed() {
    if (_isSkipButtonEnabled) SkipAction();
}

// Each press flips between pausing and resuming. The state follows this button's presses alone, so
// the pause that the view makes during a slider drag does not change the picture.
void VideoPlayerControls::OnPausePressed() {
    if (!_isPaused) {
        if (_pauseButton) {
            _pauseButton->SetIdleSprite(_playButtonIdleSprite);
            _pauseButton->SetPressedSprite(_playButtonPressedSprite);
        }
        PauseAction();
        _isPaused = true;
    } else {
        if (_pauseButton) {
            _pauseButton->SetIdleSprite(_pauseButtonIdleSprite);
            _pauseButton->SetPressedSprite(_pauseButtonPressedSprite);
        }
        ResumeAction();
        _isPaused = false;
    }
}

void VideoPlayerControls::SetSkipButtonIdleSprite(const Sprites::SpriteReference& sprite) {
    if (_skipButton) _skipButton->SetIdleSprite(sprite);
}

void VideoPlayerControls::SetSkipButtonPressedSprite(const Sprites::SpriteReference& sprite) {
    if (_skipButton) _skipButton->SetPressedSprite(sprite);
}

void VideoPlayerControls::SetPauseButtonIdleSprite(const Sprites::SpriteReference& sprite) {
    // Kept as well as applied, because the button takes the play pictures while paused and needs
    // this one back on resuming.
    _pauseButtonIdleSprite = sprite;
    if (_pauseButton) _pauseButton->SetIdleSprite(sprite);
}

void VideoPlayerControls::SetPauseButtonPressedSprite(const Sprites::SpriteReference& sprite) {
    _pauseButtonPressedSprite = sprite;
    if (_pauseButton) _pauseButton->SetPressedSprite(sprite);
}

void VideoPlayerControls::SetSliderHandledSprite(const Sprites::SpriteReference& sprite) {
    if (_videoSlider) _videoSlider->SetHandleSprite(sprite);
}

void VideoPlayerControls::SetSliderBackgroundSprite(const Sprites::SpriteReference& sprite) {
    if (_videoSlider) _videoSlider->SetBackgroundSprite(sprite);
}

void VideoPlayerControls::SetSliderFillSprite(const Sprites::SpriteReference& sprite) {
    if (_videoSlider) _videoSlider->SetFillSprite(sprite);
}

// Goes through the slider's SetValue, so the ratio is clamped and ValueUpdated is raised as for a
// drag.
void VideoPlayerControls::SetSliderRatio(float ratio) {
    if (_videoSlider) _videoSlider->SetValue(ratio);
}

}
