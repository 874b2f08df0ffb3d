#pragma once

#include "framework/audio/video/VideoResource.h"

namespace Kelto::Videos {

class AudioTarget;
class VideoTarget;

/// The start that the next configuration carries out.
enum class VideoPlayerState { Idle, Prepare, Play };
ENUM_NAMES(VideoPlayerState, Idle, Prepare, Play)
enum class VideoPlayerErrorType { None, Unknown };
ENUM_NAMES(VideoPlayerErrorType, None, Unknown)

using ResourcePtr = std::shared_ptr<VideoResource>;

/// What a caller of the video screen wants to hear of its player. Each list joins the player's list of that name.
struct VideoPlayerCallbacks {
    Event<const ResourcePtr&, VideoPlayerErrorType> ErrorReceived;
    Event<const ResourcePtr&, std::int64_t> FrameReady;
    Event<const ResourcePtr&> FrameDropped;
    Event<const ResourcePtr&> PlaybackCompleted;
    Event<const ResourcePtr&> PlaybackLooped;
    Event<const ResourcePtr&> PlaybackSkipped;
    Event<const ResourcePtr&> PlaybackStarted;
    Event<const ResourcePtr&> PrepareCompleted;
    Event<const ResourcePtr&> SeekCompleted;
};

/// Plays one video resource on the platform player beside it, routes its sound and picture to the targets beside it,
/// and counts the times that the end was reached.
class KeltoVideoPlayer : public Component {
public:
    static void Describe(Fields<KeltoVideoPlayer>& fields);

    /// Opens the full-screen video screen over the current one.
    static void TriggerVideoView(const ResourcePtr& resource, const std::shared_ptr<VideoPlayerCallbacks>& callbacks);

    Event<const ResourcePtr&, VideoPlayerErrorType> ErrorReceived;
    Event<const ResourcePtr&, std::int64_t> FrameReady;
    Event<const ResourcePtr&> FrameDropped;
    Event<const ResourcePtr&> PlaybackCompleted;
    Event<const ResourcePtr&> PlaybackLooped;
    Event<const ResourcePtr&> PlaybackSkipped;
    Event<const ResourcePtr&> PlaybackStarted;
    Event<const ResourcePtr&> PrepareCompleted;
    Event<const ResourcePtr&> SeekCompleted;

    /// With none, nothing happens until a later call brings a resource.
    void Play(const ResourcePtr& resource);
    void Prepare(const ResourcePtr& resource);
    void Pause();
    void Resume();
    void Stop();
    /// Counts no view.
    void Skip();

    bool IsVideoPlaying() const;
    bool IsPrepared() const;
    bool IsPaused() const;
    std::int64_t GetFrame() const;
    /// The position as a share of the clip's length; 0 for an address, which has no clip.
    float GetNormalizedTime() const;
    void SetNormalizedTime(float ratio);

    const ResourcePtr& GetResource() const { return _resource; }
    VideoPlayerState GetState() const { return _state; }
    Ref<VideoPlayer> GetPlayer() const { return _player; }

    static void ConfigurePlayer(VideoPlayer* player, const ResourcePtr& resource);
    static void ConfigureAudioOutput(VideoPlayer* player, AudioTarget* target, const ResourcePtr& resource);
    static void ConfigureVideoOutput(VideoPlayer* player, VideoTarget* target);
    static int GetLocalizedAudioTrackIndex(const ResourcePtr& resource, int defaultIndex);
    static VideoPlayerErrorType ErrorMessageToType(const std::string& message);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void WhenAppFocused(bool isFocused) override;

private:
    void Setup(const ResourcePtr& resource);
    void ConfigurePlayer();
    double GetDuration() const;

    void OnClockResync(double seconds);
    void OnErrorReceived(const std::string& message);
    void OnFrameDropped();
    void OnFrameReady(std::int64_t frame);
    void OnLoopPointReached();
    void OnPrepareCompleted();
    void OnSeekCompleted();
    void OnStarted();
    void OnAudioTargetModified(AudioTarget& target);
    void OnVideoTargetModified(VideoTarget& target);
    void ResizeVideoTarget();

    Ref<AudioTarget> _audioTarget;
    Ref<VideoTarget> _videoTarget;
    Ref<VideoPlayer> _player;
    bool m_ReleaseVideoTextureOnDestroy = false;
    ResourcePtr _resource;
    VideoPlayerState _state = VideoPlayerState::Idle;
    /// Set when a loss of focus paused the video, so that its return resumes only that.
    /// Registered with, so that a swap while enabled does not unregister the wrong ones.
    Ref<VideoPlayer> _registeredPlayer;
    Ref<AudioTarget> _registeredAudioTarget;
    Ref<VideoTarget> _registeredVideoTarget;
};

}
