/*
 * Drives a video player from a resource that describes the video, and passes the player's events
 * on with that resource attached. Play and Prepare note what is wanted, then Setup stores the
 * resource and ConfigurePlayer applies the settings, the sound and the picture before it starts
 * anything. The handlers are attached only between WhenEnabled and WhenDisabled. A target that
 * reports a change has just its own part configured again. The picture's size is known only once a
 * frame has arrived, so OnFrameReady sets it.
 */
#include "framework/audio/video/KeltoVideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/video/output/AudioTarget.h"
#include "framework/audio/video/output/VideoTarget.h"
#include "framework/audio/video/views/VideoPlayerView.h"
#include "framework/audio/video/views/VideoPlayerViewFlow.h"

#include <algorithm>

namespace Kelto::Videos {

REGISTER_TYPE(KeltoVideoPlayer, Component);

void KeltoVideoPlayer::Describe(Fields<KeltoVideoPlayer>& fields) {
    fields.Optional("audioTarget", &KeltoVideoPlayer::_audioTarget);
    fields.Optional("videoTarget", &KeltoVideoPlayer::_videoTarget);
    fields.Optional("player", &KeltoVideoPlayer::_player);
    fields.Optional("releaseVideoTextureOnDestroy", &KeltoVideoPlayer::m_ReleaseVideoTextureOnDestroy);
}

void KeltoVideoPlayer::TriggerVideoView(const ResourcePtr& resource,
                                        const std::shared_ptr<VideoPlayerCallbacks>& callbacks) {
    // No player of this component is touched: the resource and the callbacks travel as flow
    // parameters, under the keys that VideoPlayerView declares.
    FlowParameters parameters;
    parameters.emplace(VideoPlayerView::FlowParameterKeys::Callbacks, callbacks);
    parameters.emplace(VideoPlayerView::FlowParameterKeys::Resource, resource);
    VideoPlayerViewFlow::TriggerAction("PLAY_VIDEO", parameters);
}

void KeltoVideoPlayer::Play(const ResourcePtr& resource) {
    // Must be set before Setup, which acts on it at once and then puts it back to Idle.
    _state = VideoPlayerState::Play;
    Setup(resource);
}

void KeltoVideoPlayer::Prepare(const ResourcePtr& resource) {
    _state = VideoPlayerState::Prepare;
    Setup(resource);
}

void KeltoVideoPlayer::Pause() {
    if (_player) _player->Pause();
    if (_audioTarget) _audioTarget->OnPlaybackPaused();
}

void KeltoVideoPlayer::Resume() {
    if (_player) _player->Play();
    if (_audioTarget) _audioTarget->OnPlaybackResumed();
}

void KeltoVideoPlayer::Stop() {
    if (_player) _player->Stop();
    if (_audioTarget) _audioTarget->OnPlaybackStopped();
}

void KeltoVideoPlayer::Skip() {
    // Stopping first lets listeners find the player already stopped. PlaybackCompleted is not
    // raised here; it belongs to a video that reaches its end.
    Stop();
    PlaybackSkipped(_resource);
}

bool KeltoVideoPlayer::IsVideoPlaying() const { return _player && _player->IsPlaying(); }
bool KeltoVideoPlayer::IsPrepared() const { return _player && _player->IsPrepared(); }
bool KeltoVideoPlayer::IsPaused() const { return _player && _player->IsPaused(); }
std::int64_t KeltoVideoPlayer::GetFrame() const { return _player ? _player->GetFrame() : 0; }

// Without a clip, as when a player has only been given a URL, the length is 0; GetNormalizedTime
// then gives 0 as well.
double KeltoVideoPlayer::GetDuration() const { return _player && _player->Clip ? _player->Clip->GetLength() : 0; }

float KeltoVideoPlayer::GetNormalizedTime() const {
    if (!_player) return 0;
    const double duration = GetDuration();
    // Keeps the division below from a zero length.
    if (duration <= 0) return 0;
    // At 5 seconds of 20 this is 0.25; a time past the end is held at 1, and a negative one at 0.
    const auto ratio = static_cast<float>(_player->GetTime() / duration);
    return ratio < 0 ? 0 : std::min(ratio, 1.0f);
}

void KeltoVideoPlayer::SetNormalizedTime(float ratio) {
    // The reverse of GetNormalizedTime: 0.25 of a 20-second clip seeks to 5 seconds, and 1.5 is
    // held at 1, the end.
    if (_player) _player->SetTime(GetDuration() * std::clamp(ratio, 0.0f, 1.0f));
}

void KeltoVideoPlayer::Setup(const ResourcePtr& resource) {
    _resource = resource;
    // A null resource is stored too, but the player then keeps its settings and is not started.
    if (_player && _resource) ConfigurePlayer();
}

void KeltoVideoPlayer::ConfigurePlayer() {
    ConfigurePlayer(_player.Get(), _resource);
    // Has to follow the settings above, because it copies IsLooping from the player to the audio
    // source.
    ConfigureAudioOutput(_player.Get(), _audioTarget.Get(), _resource);
    ConfigureVideoOutput(_player.Get(), _videoTarget.Get());
    // Both starts wait until the outputs are set, so that the first sound and picture already go
    // to the right targets.
    if (_state == VideoPlayerState::Prepare) _player->Prepare();
    if (_state == VideoPlayerState::Play) _player->Play();
    // The request is used up, so configuring again without a new Play or Prepare starts nothing.
    _state = VideoPlayerState::Idle;
}

void KeltoVideoPlayer::ConfigurePlayer(VideoPlayer* player, const ResourcePtr& resource) {
    if (!player || !resource) return;
    player->Source = resource->GetSource();
    // Only the field that Source selects is written; the other keeps its earlier value.
    if (player->Source == VideoSourceKind::Clip)
        player->Clip = resource->GetVideoClip();
    else
        player->Url = resource->GetUrl();
    player->AspectMode = resource->GetAspectRatio();
    player->ControlledAudioTrackCount = resource->GetControlledAudioTrackCount();
    player->IsLooping = resource->IsLooping();
    player->PlaybackSpeed = resource->GetPlaybackSpeed();
    // The first frame sizes the picture's target; after it only those who asked hear of frames.
    player->ReportsFrames = true;
    player->SkipsOnDrop = resource->GetSkipOnDrop();
    player->SetTime(resource->GetStartTime());
    player->ClockSource = resource->GetTimeSource();
    player->WaitsForFirstFrame = resource->GetWaitForFirstFrame();
}

int KeltoVideoPlayer::GetLocalizedAudioTrackIndex(const ResourcePtr& resource, int defaultIndex) {
    if (!resource) return defaultIndex;
    // The languages are tried in fallback order and the first that has a track wins: with German
    // before English and only an English track at index 1, the result is 1. When none matches, the
    // default is returned.
    for (const std::string& identifier : LocalizationUtility::GetFallbackLanguageIdentifiers())
        if (const auto index = resource->GetAudioLanguageIndex(identifier);
            index != VideoResource::ErrorCodes::IndexNotFound)
            return index;
    return defaultIndex;
}

void KeltoVideoPlayer::ConfigureAudioOutput(VideoPlayer* player, AudioTarget* target, const ResourcePtr& resource) {
    if (!player || !target) return;
    player->AudioRouting = target->GetOutputMode();
    const int track = GetLocalizedAudioTrackIndex(resource, 0);
    if (track == VideoResource::ErrorCodes::IndexNotFound) return;

    float volume = 1;
    // A track without an entry in the list counts as full volume, and the size check keeps the
    // index inside the list.
    if (resource && track < static_cast<int>(resource->GetAudioTracks().size()))
        volume = resource->GetAudioTracks()[track].Volume;
    // The two volumes multiply: a track at 0.5 on a target at 0.8 plays at 0.4.
    volume *= target->GetVolume();

    // The kind of target decides where the volume goes: to the audio source, or straight to the
    // player's track. A target of another kind gets the routing alone.
    if (auto* sourceTarget = dynamic_cast<AudioSourceTarget*>(target)) {
        const Ref<AudioSource> source = sourceTarget->GetAudioSource();
        if (source) {
            source->SetClip(resource ? resource->GetAudioClip() : nullptr);
            source->SetLooping(player->IsLooping);
            source->SetVolume(volume);
            const auto audio = Audio::AudioManager::Instance();
            // The video's sound follows the music setting, as it stands at this moment; without an
            // AudioManager it is not muted.
            source->SetMuted(audio && audio->IsMusicMuted());
        }
        player->SetTargetAudioSource(track, source);
    } else if (dynamic_cast<AudioDeviceTarget*>(target)) {
        player->SetDirectAudioVolume(track, volume);
    }
}

void KeltoVideoPlayer::ConfigureVideoOutput(VideoPlayer* player, VideoTarget* target) {
    if (!player || !target) return;
    // Every target sets the mode, but each kind below fills only the fields that belong to it;
    // those of the other kinds keep their values.
    player->RenderTarget = target->GetRenderMode();
    if (const auto* camera = dynamic_cast<CameraVideoTarget*>(target)) {
        player->TargetCamera = camera->GetCamera();
        player->TargetCameraAlpha = camera->GetTargetCameraAlpha();
    } else if (const auto* texture = dynamic_cast<RenderTextureVideoTarget*>(target)) {
        player->TargetTexture = texture->GetTargetTexture();
    } else if (const auto* renderer = dynamic_cast<RendererVideoTarget*>(target)) {
        player->TargetRenderer = renderer->GetTargetMaterialRenderer();
        player->TargetMaterialProperty = renderer->GetTargetMaterialProperty();
    }
}

VideoPlayerErrorType KeltoVideoPlayer::ErrorMessageToType(const std::string& message) {
    // The text itself is not examined: any message at all is Unknown, and an empty one None.
    return message.empty() ? VideoPlayerErrorType::None : VideoPlayerErrorType::Unknown;
}

void KeltoVideoPlayer::WhenEnabled() {
    // Remembers the very objects that get the handlers. The fields may point elsewhere by the time
    // of WhenDisabled, and removing from the new objects would leave the handlers on the old ones.
    _registeredPlayer = _player;
    _registeredAudioTarget = _audioTarget;
    _registeredVideoTarget = _videoTarget;
    if (_player) {
        _player->ClockResynced.Add(this, &KeltoVideoPlayer::OnClockResync);
        _player->ErrorReceived.Add(this, &KeltoVideoPlayer::OnErrorReceived);
        _player->FrameDropped.Add(this, &KeltoVideoPlayer::OnFrameDropped);
        _player->FrameReady.Add(this, &KeltoVideoPlayer::OnFrameReady);
        _player->EndReached.Add(this, &KeltoVideoPlayer::OnLoopPointReached);
        _player->PrepareCompleted.Add(this, &KeltoVideoPlayer::OnPrepareCompleted);
        _player->SeekCompleted.Add(this, &KeltoVideoPlayer::OnSeekCompleted);
        _player->Started.Add(this, &KeltoVideoPlayer::OnStarted);
    }
    if (_audioTarget) _audioTarget->Modified.Add(this, &KeltoVideoPlayer::OnAudioTargetModified);
    if (_videoTarget) _videoTarget->Modified.Add(this, &KeltoVideoPlayer::OnVideoTargetModified);
}

void KeltoVideoPlayer::WhenDisabled() {
    // Mirrors WhenEnabled line by line: an event added there needs its removal here, or it would
    // still call this component after it is disabled, and twice once it is enabled again.
    if (_registeredPlayer) {
        _registeredPlayer->ClockResynced.Remove(this, &KeltoVideoPlayer::OnClockResync);
        _registeredPlayer->ErrorReceived.Remove(this, &KeltoVideoPlayer::OnErrorReceived);
        _registeredPlayer->FrameDropped.Remove(this, &KeltoVideoPlayer::OnFrameDropped);
        _registeredPlayer->FrameReady.Remove(this, &KeltoVideoPlayer::OnFrameReady);
        _registeredPlayer->EndReached.Remove(this, &KeltoVideoPlayer::OnLoopPointReached);
        _registeredPlayer->PrepareCompleted.Remove(this, &KeltoVideoPlayer::OnPrepareCompleted);
        _registeredPlayer->SeekCompleted.Remove(this, &KeltoVideoPlayer::OnSeekCompleted);
        _registeredPlayer->Started.Remove(this, &KeltoVideoPlayer::OnStarted);
    }
    if (_registeredAudioTarget) _registeredAudioTarget->Modified.Remove(this, &KeltoVideoPlayer::OnAudioTargetModified);
    if (_registeredVideoTarget) _registeredVideoTarget->Modified.Remove(this, &KeltoVideoPlayer::OnVideoTargetModified);
}

void KeltoVideoPlayer::WhenDestroyed() {
    // The texture may be the one that a RenderTextureVideoTarget handed over, so the flag should
    // be off when something else still uses it.
    if (m_ReleaseVideoTextureOnDestroy && _player && _player->TargetTexture) _player->TargetTexture->Release();
}

// Coming back to the app plays a paused video, also one that the user had paused.
void KeltoVideoPlayer::WhenAppFocused(bool isFocused) {
    if (!_player) return;
    // Goes through this class's own Pause and Resume, so that the audio target follows the player.
    // A video that is neither playing nor paused is left as it is.
    if (!isFocused && _player->IsPlaying())
        Pause();
    else if (isFocused && _player->IsPaused())
        Resume();
}

void KeltoVideoPlayer::OnStarted() {
    // The audio target is told before the outside listeners, so the sound side is already up to
    // date when they run.
    if (_audioTarget) _audioTarget->OnPlaybackStarted();
    PlaybackStarted(_resource);
}

void KeltoVideoPlayer::OnPrepareCompleted() { PrepareCompleted(_resource); }

void KeltoVideoPlayer::OnFrameReady(std::int64_t frame) {
    // While there is no texture, frame reports stay on and the next frame tries again. Once there
    // is one, they go on only if the resource asks for them, and then each frame also sizes the
    // target anew.
    if (_player && _player->GetTexture()) {
        _player->ReportsFrames = _resource && _resource->GetSendFrameReadyEvents();
        ResizeVideoTarget();
    }
    FrameReady(_resource, frame);
}

void KeltoVideoPlayer::ResizeVideoTarget() {
    // `_player` is used unchecked here, so a caller must have tested it, as OnFrameReady does.
    if (!_resource || !_videoTarget || !_player->GetTexture()) return;
    const auto& texture = *_player->GetTexture();
    _videoTarget->Resize({static_cast<float>(texture.GetWidth()), static_cast<float>(texture.GetHeight())},
                         _resource->GetAspectRatio());
}

void KeltoVideoPlayer::OnFrameDropped() { FrameDropped(_resource); }

void KeltoVideoPlayer::OnLoopPointReached() {
    // Each pass counts as a view, loops included: a looping video that reaches its end three times
    // adds three.
    if (_resource) _resource->SetViewCount(_resource->GetViewCount() + 1);
    // A looping video leaves here, so neither the audio target nor the listeners of
    // PlaybackCompleted hear of an end.
    if (_player && _player->IsLooping) return PlaybackLooped(_resource);
    if (_audioTarget) _audioTarget->OnPlaybackEnded();
    PlaybackCompleted(_resource);
}

void KeltoVideoPlayer::OnSeekCompleted() {
    // The target gets the position as a share from 0 to 1, not in seconds.
    if (_audioTarget && _player) _audioTarget->OnPlaybackPositionModified(GetNormalizedTime());
    SeekCompleted(_resource);
}

// A corrected clock is a jump in position, so it is treated as a finished seek; listeners of
// SeekCompleted therefore also hear of jumps that nobody asked for.
void KeltoVideoPlayer::OnClockResync(double /*seconds*/) { OnSeekCompleted(); }

void KeltoVideoPlayer::OnErrorReceived(const std::string& message) {
    ErrorReceived(_resource, ErrorMessageToType(message));
}

void KeltoVideoPlayer::OnAudioTargetModified(AudioTarget& target) {
    // Playback is neither started nor stopped by this. Before the first Play or Prepare the
    // resource is null: track 0 is used, an audio source gets no clip, and the volume is the
    // target's alone.
    ConfigureAudioOutput(_player.Get(), &target, _resource);
}

// Works on the target that raised the event and leaves the sound and the player's other settings
// alone.
void KeltoVideoPlayer::OnVideoTargetModified(VideoTarget& target) { ConfigureVideoOutput(_player.Get(), &target); }

}
