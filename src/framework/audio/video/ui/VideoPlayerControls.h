/*
 * Declares the component that groups the controls over a video and keeps the state they share. An
 * owner sets the flags, the sprites and the hide delay, calls Show, and listens to the three
 * actions, which only report a wish. Two timers drive the delayed showing and the automatic
 * hiding, and they advance while the component gets its frames.
 */
#pragma once

#include "framework/audio/video/ui/VideoPlayerControl.h"
#include "framework/foundation/time/Timer.h"

namespace Kelto::Videos {

/// The controls over a full-screen video: an invisible button over the whole screen, a skip button, a pause button
/// that turns into a play button, and a seek bar. They show and hide on their own, and report what the user wants
/// without touching the player.
class VideoPlayerControls : public Component {
public:
    static void Describe(Fields<VideoPlayerControls>& fields);

    Event<> SkipAction;
    // Raised in turn with ResumeAction, starting with this one.
    Event<> PauseAction;
    Event<> ResumeAction;

    void Show();
    /// At once for a delay of 0 or less.
    void Show(float delay);
    void Hide();
    // Keeps the seek bar from hiding under the finger during a drag.
    void PauseHideDelayTimer() { _hideDelayTimer.Pause(); }
    /// Starts the countdown afresh when it was not running.
    void ResumeHideDelayTimer() { _hideDelayTimer.Resume(); }
    void SetFullscreenButtonActive(bool isActive);

    void SetSkipButtonIdleSprite(const Sprites::SpriteReference& sprite);
    void SetSkipButtonPressedSprite(const Sprites::SpriteReference& sprite);
    void SetPauseButtonIdleSprite(const Sprites::SpriteReference& sprite);
    void SetPauseButtonPressedSprite(const Sprites::SpriteReference& sprite);
    // Only stored; the button takes it at the next press that pauses.
    void SetPlayButtonIdleSprite(const Sprites::SpriteReference& sprite) { _playButtonIdleSprite = sprite; }
    void SetPlayButtonPressedSprite(const Sprites::SpriteReference& sprite) { _playButtonPressedSprite = sprite; }
    void SetSliderHandledSprite(const Sprites::SpriteReference& sprite);
    void SetSliderBackgroundSprite(const Sprites::SpriteReference& sprite);
    void SetSliderFillSprite(const Sprites::SpriteReference& sprite);
    void SetSliderRatio(float ratio);

    bool IsFullscreenButtonEnabled() const { return _isFullscreenButtonEnabled; }
    // Read at each tap, so a change works at once.
    void SetFullscreenButtonEnabled(bool isEnabled) { _isFullscreenButtonEnabled = isEnabled; }
    bool IsSkipButtonEnabled() const { return _isSkipButtonEnabled; }
    // Read by Show for the button's visibility and again at each press, the back button's
    // included.
    void SetSkipButtonEnabled(bool isEnabled) { _isSkipButtonEnabled = isEnabled; }
    bool IsPauseButtonEnabled() const { return _isPauseButtonEnabled; }
    // Takes effect on screen at the next Show, as does the slider's flag.
    void SetPauseButtonEnabled(bool isEnabled) { _isPauseButtonEnabled = isEnabled; }
    bool IsVideoSliderEnabled() const { return _isVideoSliderEnabled; }
    void SetVideoSliderEnabled(bool isEnabled) { _isVideoSliderEnabled = isEnabled; }
    float GetAutoHideDelay() const { return _autoHideDelay; }
    /// 0 or less never hides.
    void SetAutoHideDelay(float seconds) { _autoHideDelay = seconds; }
    Ref<VideoPlayerSlider> GetVideoSlider() const { return _videoSlider; }
    Ref<VideoPlayerButton> GetFullscreenButton() const { return _fullscreenButton; }
    Ref<VideoPlayerButton> GetSkipButton() const { return _skipButton; }
    Ref<VideoPlayerButton> GetPauseButton() const { return _pauseButton; }
    // True from the call of Show, before the fade is complete, and false from the call of Hide. A
    // delayed showing does not count until its delay has passed.
    bool AreControlsVisible() const { return _areControlsVisible; }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void OnScreenTapped();
    void OnSkipPressed();
    void OnPausePressed();

    Ref<VideoPlayerButton> _fullscreenButton;
    Ref<VideoPlayerButton> _skipButton;
    Ref<VideoPlayerButton> _pauseButton;
    Ref<VideoPlayerSlider> _videoSlider;
    // All four are off by default, so until a flag is set or loaded, Show brings up nothing and a
    // tap does nothing.
    bool _isFullscreenButtonEnabled = false;
    bool _isSkipButtonEnabled = false;
    bool _isPauseButtonEnabled = false;
    bool _isVideoSliderEnabled = false;
    // In seconds, counted from the call of Show and not from the end of the fade.
    float _autoHideDelay = 3;
    Timer _hideDelayTimer;
    Timer _showDelayTimer;
    bool _areControlsVisible = false;
    // The state of the pause button's toggle, not that of a player.
    bool _isPaused = false;
    Sprites::SpriteReference _pauseButtonIdleSprite;
    Sprites::SpriteReference _pauseButtonPressedSprite;
    Sprites::SpriteReference _playButtonIdleSprite;
    Sprites::SpriteReference _playButtonPressedSprite;
};

}
