#pragma once

#include "engine/audio/AudioChannel.h"
#include "engine/core/Enums.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

#include <map>

namespace Engine {

class AudioSource;
class AudioStream;
class Camera;
class HttpRequest;
class Material;
class Painter;
class Renderer;
class RenderTexture;
class Texture2D;
class VideoDecoder;

enum class VideoSourceKind { Clip, Url };
ENUM_NAMES(VideoSourceKind, Clip, Url)
/// The audio clock runs on whatever the time scale; game time does not.
enum class VideoClockSource { AudioClock, GameTime };
ENUM_NAMES(VideoClockSource, AudioClock, GameTime)
enum class VideoAspectMode { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };
ENUM_NAMES(VideoAspectMode, NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch)
enum class VideoAudioRouting { None, ThroughSource, Direct, DecodeOnly };
ENUM_NAMES(VideoAudioRouting, None, ThroughSource, Direct, DecodeOnly)
enum class VideoRenderTarget { FarPlane, NearPlane, Texture, Material, DecodeOnly };
ENUM_NAMES(VideoRenderTarget, FarPlane, NearPlane, Texture, Material, DecodeOnly)

/// Plays a video, decoded on another thread. Its reports come from its own frame hook, never from inside a call.
/// Disabling it stops it.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    Event<> PrepareCompleted;
    Event<> Started;
    /// With the frame's index; only while `ReportsFrames` is on.
    Event<std::int64_t> FrameReady;
    Event<> FrameDropped;
    /// With the time that the clock was set back to, because pictures may not be skipped.
    Event<double> ClockResynced;
    Event<> SeekCompleted;
    /// At the end of every pass.
    Event<> EndReached;
    /// The player has stopped by then.
    Event<const std::string&> ErrorReceived;

    /// Another source takes effect at the next `Prepare` or `Play`.
    VideoSourceKind Source = VideoSourceKind::Clip;
    std::shared_ptr<VideoClip> Clip;
    /// A path, or a "file", "http" or "https" address.
    std::string Url;

    bool IsLooping = false;
    float PlaybackSpeed = 1;
    bool ReportsFrames = false;
    bool SkipsOnDrop = true;
    /// Without it, the clock starts as soon as the file is open.
    bool WaitsForFirstFrame = true;
    VideoClockSource ClockSource = VideoClockSource::AudioClock;

    VideoAudioRouting AudioRouting = VideoAudioRouting::Direct;
    /// Tracks from this number on stay silent.
    int ControlledAudioTrackCount = 1;

    VideoRenderTarget RenderTarget = VideoRenderTarget::DecodeOnly;
    /// How the picture fits a camera or a texture.
    VideoAspectMode AspectMode = VideoAspectMode::FitInside;
    Ref<Camera> TargetCamera;
    float TargetCameraAlpha = 1;
    std::shared_ptr<RenderTexture> TargetTexture;
    Ref<Renderer> TargetRenderer;
    /// Empty stands for the main texture.
    std::string TargetMaterialProperty;

    /// Only tracks that were given a source, or a direct volume, are heard; with none given, track 0 is, directly.
    void SetTargetAudioSource(int track, Ref<AudioSource> source) { m_Tracks[track].Source = source; }
    void SetDirectAudioVolume(int track, float volume) { m_Tracks[track].DirectVolume = volume; }

    void Prepare();
    /// Prepares first if need be. After the end, it starts again.
    void Play();
    void Pause();
    /// Forgets the video: it has to be prepared again.
    void Stop();

    bool IsPrepared() const { return m_IsPrepared; }
    bool IsPlaying() const { return m_IsPrepared && m_WantsToPlay; }
    bool IsPaused() const { return m_IsPrepared && !m_WantsToPlay && m_HasStarted; }

    double GetTime() const { return m_Time; }
    /// Before the video is prepared, this is where it will start.
    void SetTime(double time);
    /// The index of the frame shown; -1 before the first.
    std::int64_t GetFrame() const { return m_Frame; }
    /// All zero until prepared.
    const VideoFacts& GetFacts() const { return m_Facts; }
    /// The frame shown; none before the first.
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_Picture; }

    /// Keeps the picture shown on the camera's far plane after this player has stopped or gone, so that the screen
    /// after a video takes over without a frame of bare background in between. It stays while `isStillNeeded`, asked
    /// before each drawing, answers true, until another player shows a picture on a camera, and for
    /// `HOLD_SECONDS` of real time at most. One picture is held at a time; nothing is held without a camera picture.
    void HoldPicture(std::function<bool()> isStillNeeded) const;
    static void ReleaseHeldPicture();
    static bool IsPictureHeld();
    static constexpr float HOLD_SECONDS = 3;

protected:
    void EachFrame() override;
    void WhenDisabled() override { Stop(); }

private:
    struct TrackOutput {
        Ref<AudioSource> Source;
        std::optional<float> DirectVolume;
        std::unique_ptr<AudioChannel> Direct;
        std::shared_ptr<AudioStream> Stream;
        /// The source that the stream was given to.
        Ref<AudioSource> FedSource;
    };

    std::string GetSourceName() const;
    void OpenUrl();
    void OnDownloaded(HttpRequest& request);
    void Open(std::function<std::string()> getBytes);
    void Rewind(double time);
    void Report(Callback<> report) { m_Reports.push_back(std::move(report)); }
    void Fail(const std::string& reason);

    void Advance();
    void RunClock(bool hasEnded);
    void ShowDuePicture();
    void ShowOnTarget();
    void DrawOnCamera(Painter& painter);
    void DrawFitted(Painter& painter, float alpha);
    void FeedSound();
    void ConnectSound(int number, TrackOutput& track);
    void Silence();

    std::string m_OpenedSource;
    std::shared_ptr<HttpRequest> m_Download;
    std::unique_ptr<VideoDecoder> m_Decoder;
    VideoOutput m_Queue;
    VideoFacts m_Facts;
    std::vector<Callback<>> m_Reports;
    /// Counts the stops, so that a report can tell that it has stopped the player.
    int m_Run = 0;

    bool m_IsPrepared = false;
    bool m_WantsToPlay = false;
    bool m_HasStarted = false;
    bool m_IsAtEnd = false;
    bool m_NeedsPicture = true;
    bool m_OwesSeekReport = false;
    double m_Time = 0;
    std::int64_t m_Frame = -1;

    std::shared_ptr<Texture2D> m_Picture;
    std::shared_ptr<Material> m_Material;
    Ref<Camera> m_HookedCamera;
    std::map<int, TrackOutput> m_Tracks;
};

}
