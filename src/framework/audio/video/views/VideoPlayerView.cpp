/*
 * Runs the screen that plays one video, from the flow's parameters to the close of the screen.
 * OnViewLoaded attaches the caller's callbacks and picks the resource, then Play sets up the
 * controls from it and starts the player. While playing, the controls' events become calls on the
 * player, and the playing time moves the slider except during a drag. Completion, skipping and
 * failure all end in Close, which acts once and waits until the flow is free.
 */
#include "framework/audio/video/views/VideoPlayerView.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "framework/audio/video/ui/VideoPlayerControls.h"
#include "framework/audio/video/views/VideoPlayerViewFlow.h"
#include "framework/audio/video/views/VideoView.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::Videos {

REGISTER_TYPE(VideoPlayerView, View);

namespace {

// Copies the handlers present at this moment; one added to the source afterwards is not reached.
template <class... Args>
void Append(Event<Args...>& to, const Event<Args...>& from) {
    for (const auto& handler : from.GetHandlers())
        to.Add(handler);
}

// While the flow goes from a closed video to the screen after it, or to another video that is still getting ready.
bool IsTheNextScreenStillComing() {
    // A plain function that holds no view, so it can still be asked after the view that passed it
    // is gone. A busy flow counts as still coming, and so does any video view that is current,
    // which includes the closing one.
    if (FlowManager::IsInstanceNull()) return false;
    if (FlowManager::Instance()->IsBusy()) return true;
    const Ref<View> view = FlowManager::Instance()->GetCurrentView();
    return view && (view.As<VideoView>() || view.As<VideoPlayerView>());
}

// Turning it off goes back to the system setting, not to whatever timeout was set before. Without
// a display device nothing happens.
void SetScreenAlwaysOn(bool isAlwaysOn) {
    if (const auto display = FindDevice<IDisplay>())
        display->SetSleepTimeout(isAlwaysOn ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting);
}

}

void VideoPlayerView::Describe(Fields<VideoPlayerView>& fields) {
    fields.Optional("player", &VideoPlayerView::Player);
    fields.Optional("resource", &VideoPlayerView::Resource);
    fields.Optional("controls", &VideoPlayerView::Controls);
    fields.Optional("camera", &VideoPlayerView::_camera);
    fields.Optional("playOnViewLoaded", &VideoPlayerView::_playOnViewLoaded);
}

void VideoPlayerView::WhenEnabled() {
    View::WhenEnabled();
    if (Controls) {
        Controls->SkipAction.Add(this, &VideoPlayerView::Skip);
        Controls->PauseAction.Add(this, &VideoPlayerView::PauseVideo);
        Controls->ResumeAction.Add(this, &VideoPlayerView::ResumeVideo);
        if (const auto slider = Controls->GetVideoSlider()) {
            slider->DragStarted.Add(this, &VideoPlayerView::OnSliderDragStarted);
            slider->DragEnded.Add(this, &VideoPlayerView::OnSliderDragEnded);
            slider->ValueUpdated.Add(this, &VideoPlayerView::OnSliderValueUpdated);
        }
    }
    if (Player) {
        Player->PlaybackCompleted.Add(this, &VideoPlayerView::OnPlaybackCompleted);
        Player->PlaybackSkipped.Add(this, &VideoPlayerView::OnPlaybackSkipped);
        Player->PlaybackStarted.Add(this, &VideoPlayerView::OnPlaybackStarted);
        Player->ErrorReceived.Add(this, &VideoPlayerView::OnPlaybackFailed);
    }
    SetScreenAlwaysOn(true);
}

// Undoes WhenEnabled pair by pair, so a handler added there needs its removal here, or enabling
// the view again would add it twice. The base class goes last here and first there.
void VideoPlayerView::WhenDisabled() {
    if (Controls) {
        Controls->SkipAction.Remove(this, &VideoPlayerView::Skip);
        Controls->PauseAction.Remove(this, &VideoPlayerView::PauseVideo);
        Controls->ResumeAction.Remove(this, &VideoPlayerView::ResumeVideo);
        if (const auto slider = Controls->GetVideoSlider()) {
            slider->DragStarted.Remove(this, &VideoPlayerView::OnSliderDragStarted);
            slider->DragEnded.Remove(this, &VideoPlayerView::OnSliderDragEnded);
            slider->ValueUpdated.Remove(this, &VideoPlayerView::OnSliderValueUpdated);
        }
    }
    if (Player) {
        Player->PlaybackCompleted.Remove(this, &VideoPlayerView::OnPlaybackCompleted);
        Player->PlaybackSkipped.Remove(this, &VideoPlayerView::OnPlaybackSkipped);
        Player->PlaybackStarted.Remove(this, &VideoPlayerView::OnPlaybackStarted);
        Player->ErrorReceived.Remove(this, &VideoPlayerView::OnPlaybackFailed);
    }
    SetScreenAlwaysOn(false);
    View::WhenDisabled();
}

void VideoPlayerView::OnViewLoaded(const FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    if (const auto found = parameters.find(FlowParameterKeys::Callbacks); found != parameters.end() && Player) {
        // The pointer form of any_cast gives null for a value of another type instead of throwing,
        // so a wrong parameter is passed over.
        if (const auto* callbacks = std::any_cast<std::shared_ptr<VideoPlayerCallbacks>>(&found->second);
            callbacks && *callbacks) {
            // Kept because Fail tells the caller directly, without going through the player.
            _callbacks = *callbacks;
            Append(Player->ErrorReceived, _callbacks->ErrorReceived);
            Append(Player->FrameReady, _callbacks->FrameReady);
            Append(Player->FrameDropped, _callbacks->FrameDropped);
            Append(Player->PlaybackCompleted, _callbacks->PlaybackCompleted);
            Append(Player->PlaybackLooped, _callbacks->PlaybackLooped);
            Append(Player->PlaybackSkipped, _callbacks->PlaybackSkipped);
            Append(Player->PlaybackStarted, _callbacks->PlaybackStarted);
            Append(Player->PrepareCompleted, _callbacks->PrepareCompleted);
            Append(Player->SeekCompleted, _callbacks->SeekCompleted);
        }
    }
    // Without this parameter the resource from the fields stays. A parameter of another type
    // clears it, and Play then fails for want of a video.
    if (const auto found = parameters.find(FlowParameterKeys::Resource); found != parameters.end()) {
        const auto* resource = std::any_cast<ResourcePtr>(&found->second);
        Resource = resource ? *resource : nullptr;
    }
    // Comes last, so that the callbacks are attached before the player can raise its first event.
    if (_playOnViewLoaded) Play(Resource);
}

void VideoPlayerView::Play(const ResourcePtr& resource) {
    if (resource) {
        // The controls and the background are set before the clip check and the start, so they are
        // ready when the player begins.
        ConfigureControls(Controls.Get(), resource);
        Ref<Camera> camera = _camera;
        // The view's own camera comes first; the interface camera is only the fallback.
        if (!camera && !CameraManager::IsInstanceNull()) camera = CameraManager::Instance()->GetGUICamera();
        if (camera) camera->SetBackgroundColor(resource->GetBackgroundColor());
    }
    if (!resource) return Fail("There is no video to play.");
    // Only the clip of a clip source is checked here. Trouble with other sources comes back
    // through the player's ErrorReceived and ends in Fail as well.
    if (resource->GetSource() == VideoSourceKind::Clip && !resource->GetVideoClip())
        return Fail("The video " + resource->GetVideoName() + " has no clip.");
    if (Player) Player->Play(resource);
}

void VideoPlayerView::ConfigureControls(VideoPlayerControls* controls, const ResourcePtr& resource) {
    if (!controls || !resource) return;
    // With 1 view required, a count of 0 offers no skipping and a count of 1 does; with 0 required
    // it is offered from the start. This holds back both ways of skipping by touch, and the back
    // button too, as it obeys the skip flag. Pause and slider depend on the mask alone.
    const bool allowed = resource->GetViewCount() >= resource->GetViewsBeforeSkipEnabled();
    const auto mask = resource->GetUIControlsMask();
    controls->SetAutoHideDelay(resource->GetUIControlsHideDelay());
    controls->SetPauseButtonEnabled(IsFlagSet(mask, VideoResourceControlFlags::PauseButton));
    controls->SetFullscreenButtonEnabled(allowed && IsFlagSet(mask, VideoResourceControlFlags::FullscreenButton));
    controls->SetSkipButtonEnabled(allowed && IsFlagSet(mask, VideoResourceControlFlags::SkipButton));
    controls->SetVideoSliderEnabled(IsFlagSet(mask, VideoResourceControlFlags::Slider));
    controls->SetSkipButtonIdleSprite(resource->GetSkipButtonSprite());
    controls->SetSkipButtonPressedSprite(resource->GetSkipButtonSpriteOnPress());
    controls->SetPauseButtonIdleSprite(resource->GetPauseButtonSprite());
    controls->SetPauseButtonPressedSprite(resource->GetPauseButtonSpriteOnPress());
    controls->SetPlayButtonIdleSprite(resource->GetPlayButtonSprite());
    controls->SetPlayButtonPressedSprite(resource->GetPlayButtonSpriteOnPress());
    controls->SetSliderHandledSprite(resource->GetSliderHandleSprite());
    controls->SetSliderBackgroundSprite(resource->GetSliderBackgroundSprite());
    controls->SetSliderFillSprite(resource->GetSliderFillSprite());
    // Must follow the setters above, since a delay of 0 shows the controls at once with the flags
    // they have then. When the resource does not ask for this, they wait for a tap.
    if (resource->IsUIVisibleOnPlaybackStart()) controls->Show(resource->GetUIControlsShowDelay());
}

void VideoPlayerView::EachFrame() {
    // During a drag the playing time must not move the handle away from the finger. At other times
    // this raises ValueUpdated each frame, which OnSliderValueUpdated ignores.
    if (Controls && !_isDraggingSlider) Controls->SetSliderRatio(Player ? Player->GetNormalizedTime() : 0);
}

void VideoPlayerView::OnPlaybackStarted(const ResourcePtr& resource) {
    if (resource) VideoPlayerViewTelemetry::OnPlaybackStarted(resource->GetVideoName());
}

void VideoPlayerView::OnPlaybackCompleted(const ResourcePtr& resource) {
    if (resource) VideoPlayerViewTelemetry::OnPlaybackCompleted(resource->GetVideoName());
    Close();
}

void VideoPlayerView::OnPlaybackSkipped(const ResourcePtr& resource) {
    if (resource) VideoPlayerViewTelemetry::OnPlaybackSkipped(resource->GetVideoName());
    Close();
}

// Turns the player's error into a readable reason, with an empty name when there is no resource.
void VideoPlayerView::OnPlaybackFailed(const ResourcePtr& resource, VideoPlayerErrorType error) {
    Fail(Strings::Format("The video {0} cannot be played ({1}).", resource ? resource->GetVideoName() : "",
                         EnumName(error)));
}

// Without this a video that cannot play would hold the screen for good, since a first viewing offers no skip.
void VideoPlayerView::Fail(const std::string& reason) {
    // Once the view is closing, a late error is neither logged nor reported to the caller.
    if (_isClosing) return;
    Vevazez::LogError(VideoPlayerViewFlow::DebugTag, reason, this);
    if (Player) Player->Stop();
    // Callers who wait for the end of the video get it here even though it failed. Raising it on
    // the callbacks and not on the player keeps OnPlaybackCompleted, and so its telemetry, out of
    // a failure.
    if (_callbacks) _callbacks->PlaybackCompleted(Resource);
    Close();
}

// Does not close the view itself; that follows when the player raises PlaybackSkipped.
void VideoPlayerView::Skip() {
    if (Player) Player->Skip();
}

void VideoPlayerView::PauseVideo() {
    if (Player) Player->Pause();
}

void VideoPlayerView::ResumeVideo() {
    if (Player) Player->Resume();
}

// At once, so that the caller's own action, sent right after, waits in the flow's queue until this screen is gone.
// The last picture stays on the screen until the next screen has drawn.
void VideoPlayerView::Close() {
    // The exchange lets only the first call through, so completion and a failure in close
    // succession trigger one CLOSE.
    if (std::exchange(_isClosing, true) || FlowManager::IsInstanceNull()) return;
    // Asked for before the action is triggered, while the player is still there to hold its
    // picture.
    if (Player && Player->GetPlayer()) Player->GetPlayer()->HoldPicture(&IsTheNextScreenStillComing);
    if (FlowManager::Instance()->IsBusy())
        StartRoutine(CloseWhenFlowIsFree());
    else if (FlowManager::Instance()->GetCurrentView())
        FlowManager::Instance()->TriggerAction("CLOSE");
}

// A close asked for while the screen is still opening would be dropped.
Routine VideoPlayerView::CloseWhenFlowIsFree() {
    // The manager is looked up again on each pass, because it may disappear between two frames.
    while (!FlowManager::IsInstanceNull() && FlowManager::Instance()->IsBusy())
        co_await NextFrame();
    // The wait may have ended because the manager went away, or with no view left to close.
    if (FlowManager::IsInstanceNull() || !FlowManager::Instance()->GetCurrentView()) co_return;
    FlowManager::Instance()->TriggerAction("CLOSE");
}

void VideoPlayerView::OnSliderDragStarted() {
    _isDraggingSlider = true;
    if (Controls) Controls->PauseHideDelayTimer();
    if (!Player) return;
    // Starting from the present position means a drag that brings no value seeks back to where it
    // began.
    _playbackRatio = Player->GetNormalizedTime();
    // Remembered so that a video the user had already paused stays paused after the drag.
    _wasPausedOnDragStart = Player->IsPaused();
    if (!_wasPausedOnDragStart) Player->Pause();
}

void VideoPlayerView::OnSliderValueUpdated(float value) {
    // Only notes the value. The player seeks once, at the end: a drag through 0.3 and 0.5 to 0.75
    // seeks to 0.75 alone.
    if (_isDraggingSlider && Player) _playbackRatio = value;
}

void VideoPlayerView::OnSliderDragEnded() {
    _isDraggingSlider = false;
    if (Controls) Controls->ResumeHideDelayTimer();
    if (!Player) return;
    // Seeks before resuming, so that playback does not go on for a moment from the old place.
    Player->SetNormalizedTime(_playbackRatio);
    if (!_wasPausedOnDragStart) Player->Resume();
}

}
