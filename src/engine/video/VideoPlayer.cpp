/*
 * Plays a video as a component. `Prepare` opens the source in a `VideoDecoder`, after a download
 * if it is on the web, and `EachFrame` drives the rest. There, `Advance` collects decoded output
 * into `m_Queue`, shows the picture that `m_Time` has reached, hands over sound slightly ahead of
 * that clock and moves the clock on. Events wait in `m_Reports` until this work is done, so that
 * their handlers can stop or reopen the player. `Hold` is a shared object that can keep the last
 * picture on a camera after its player has closed.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Time.h"
#include "engine/core/Uri.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoDecoder.h"

#include <chrono>

namespace Engine {

namespace {

/// How far the sound is handed over ahead of the picture, to outlast a slow frame.
constexpr double SOUND_LEAD = 0.1;
constexpr float DOWNLOAD_TIMEOUT = 60;

// For a picture of 200 by 100 in an area of 100 by 100, the scales are 0.5 and 1: `FitInside`
// gives 100 by 50 with bars, and `FitOutside` 200 by 100, which overflows at the sides.
Vector2 FitPicture(Vector2 picture, Vector2 area, VideoAspectMode mode) {
    const Vector2 scale = area / picture;
    switch (mode) {
    case VideoAspectMode::NoScaling: return picture;
    case VideoAspectMode::FitVertically: return picture * scale.y;
    case VideoAspectMode::FitHorizontally: return picture * scale.x;
    case VideoAspectMode::FitInside: return picture * std::min(scale.x, scale.y);
    case VideoAspectMode::FitOutside: return picture * std::max(scale.x, scale.y);
    case VideoAspectMode::Stretch: break;
    }
    return area;
}

void DrawPicture(Painter& painter, const std::shared_ptr<Texture2D>& picture, const std::shared_ptr<Material>& material,
                 VideoAspectMode mode, float alpha) {
    const Vector2 area = painter.GetViewport().GetSize();
    const Vector2 size = FitPicture(
        Vector2(static_cast<float>(picture->GetWidth()), static_cast<float>(picture->GetHeight())), area, mode);
    // Centres the picture. One larger than the area starts at a negative corner: 200 wide in 100
    // runs from -50 to 150.
    painter.DrawRect(Rect::FromMinMax((area - size) / 2.0f, (area + size) / 2.0f), material,
                     {.Tint = Color::White().WithAlpha(alpha), .MainTexture = picture});
}

/// The picture that a closed video leaves on its camera until the next screen has drawn.
class Hold : public Tracked {
public:
    static Hold& Get() {
        // Never destroyed: the engine may be gone by the time statics are.
        static auto* const hold = new Hold;
        return *hold;
    }

    void Start(Handle source, const Ref<Camera>& camera, std::shared_ptr<Texture2D> picture, VideoAspectMode mode,
               float alpha, std::function<bool()> isStillNeeded) {
        // There is one hold at a time, so the previous camera is unhooked before the new one is
        // hooked.
        Release();
        m_Source = source;
        m_Camera = camera;
        m_Picture = std::move(picture);
        m_Mode = mode;
        m_Alpha = alpha;
        m_IsStillNeeded = std::move(isStillNeeded);
        // The limit runs on real time, whatever the game's clock does.
        m_Until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<float>(VideoPlayer::HOLD_SECONDS));
        if (!m_Material) m_Material = std::make_shared<Material>();
        m_Camera->BeforeRender.Add(this, &Hold::Draw);
    }

    void Release() {
        if (m_Camera) m_Camera->BeforeRender.RemoveAllOf(this);
        m_Camera = {};
        m_Picture.reset();
        m_IsStillNeeded = nullptr;
        m_Source = {};
    }

    bool IsHeld() const { return m_Picture != nullptr; }
    Handle GetSource() const { return m_Source; }

private:
    void Draw(Painter& painter) {
        // The hold is checked as the camera draws, and ends at the time limit or once the callback
        // answers no.
        if (std::chrono::steady_clock::now() > m_Until || !m_IsStillNeeded || !m_IsStillNeeded()) return Release();
        DrawPicture(painter, m_Picture, m_Material, m_Mode, m_Alpha);
    }

    Handle m_Source{};
    Ref<Camera> m_Camera;
    std::shared_ptr<Texture2D> m_Picture;
    std::shared_ptr<Material> m_Material;
    VideoAspectMode m_Mode = VideoAspectMode::FitInside;
    float m_Alpha = 1;
    std::function<bool()> m_IsStillNeeded;
    std::chrono::steady_clock::time_point m_Until;
};

}

REGISTER_TYPE(VideoPlayer, Component);

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

std::string VideoPlayer::GetSourceName() const {
    return Source == VideoSourceKind::Url ? Url : Clip ? Clip->GetFile().Name : "";
}

void VideoPlayer::Prepare() {
    if (m_Decoder || m_Download) {
        // Reopening the same source keeps the decoder or download, which lets `Play` resume after
        // `Pause`. Another source starts afresh from time 0.
        if (GetSourceName() == m_OpenedSource) return;
        Stop();
    }
    // Set before anything can fail, because `Fail` quotes this name.
    m_OpenedSource = GetSourceName();
    if (m_OpenedSource.empty())
        Fail("There is no video to play");
    else if (Source == VideoSourceKind::Url)
        OpenUrl();
    else
        Open([file = Clip->GetFile()] { return file.ReadAll(); });
}

void VideoPlayer::OpenUrl() {
    if (Url.starts_with("http://") || Url.starts_with("https://")) {
        m_Download = HttpRequest::Get(Url);
        m_Download->SetTimeout(DOWNLOAD_TIMEOUT);
        m_Download->Completed.Add(this, &VideoPlayer::OnDownloaded);
        m_Download->Send();
        return;
    }
    // A "file:" address is turned into a local path, and other text is used as the path itself.
    // The lambda owns its copy because the decoder calls it on another thread.
    const std::optional<Uri> uri = Url.starts_with("file:") ? Uri::TryParse(Url) : std::nullopt;
    Open([file = ContentFile{Url, uri ? uri->GetLocalPath() : Url}] { return file.ReadAll(); });
}

void VideoPlayer::OnDownloaded(HttpRequest& request) {
    // Ignores a request that is no longer the current one. Emptying `m_Download` next keeps
    // `Stop`, called through `Fail`, from aborting the finished request, while `done` keeps it
    // alive.
    if (&request != m_Download.get()) return;
    const std::shared_ptr<HttpRequest> done = std::exchange(m_Download, {});
    if (done->GetResult() == HttpResult::Success)
        Open([bytes = done->GetBody()] { return bytes; });
    else
        Fail(done->GetError());
}

void VideoPlayer::Open(std::function<std::string()> getBytes) {
    m_Decoder = std::make_unique<VideoDecoder>(std::move(getBytes));
    // A time set before the source was opened becomes the starting point.
    if (m_Time > 0) m_Decoder->Seek(m_Time);
}

void VideoPlayer::Play() {
    Prepare();
    // Both are empty when `Prepare` has failed, and `Fail` has then queued the report.
    if (!m_Decoder && !m_Download) return;
    if (m_IsAtEnd) Rewind(0);
    // `Started` is reported again after a pause, but not when `Play` is called while already
    // playing.
    if (!std::exchange(m_WantsToPlay, true)) m_HasStarted = false;
}

void VideoPlayer::Pause() { m_WantsToPlay = false; }

void VideoPlayer::Stop() {
    if (const auto download = std::exchange(m_Download, {})) download->Abort();
    // Destroying the decoder joins its thread, so this waits for the step in progress. It comes
    // before `Rewind`, which then has nothing to seek.
    m_Decoder.reset();
    m_Reports.clear();
    // Tells `EachFrame` to discard the rest of the reports it is sending, which are no longer in
    // `m_Reports`.
    ++m_Run;
    Rewind(0);
    m_IsPrepared = m_WantsToPlay = m_HasStarted = m_OwesSeekReport = false;
    m_Facts = {};
    m_Frame = -1;
    m_Picture.reset();
}

void VideoPlayer::SetTime(double time) {
    // Stops two frames short of the end, so that a picture is left to show: 10 seconds at 25
    // frames a second allow 9.92. Until the facts are known, the time is taken as given.
    const double last = m_Facts.Length > 0 ? std::max(0.0, m_Facts.Length - 2 / m_Facts.FrameRate) : time;
    Rewind(std::max(0.0, std::min(time, last)));
    m_OwesSeekReport = m_IsPrepared;
}

// Drops pictures and sound from the old position along with the clock. Whether the player wants to
// play is left as it is, which looping relies on.
void VideoPlayer::Rewind(double time) {
    m_Time = time;
    m_Queue = {};
    m_IsAtEnd = false;
    m_NeedsPicture = true;
    Silence();
    if (m_Decoder) m_Decoder->Seek(time);
}

void VideoPlayer::Fail(const std::string& reason) {
    const std::string message = fmt::format("\"{}\" cannot be played: {}", m_OpenedSource, reason);
    // `Stop` clears the waiting reports, so the error must be queued after it.
    Stop();
    Report({this, [this, message] { ErrorReceived(message); }});
}

void VideoPlayer::EachFrame() {
    if (m_Decoder) Advance();
    // Read after `Advance`, so that a failure there is still reported in this frame. Taking the
    // list out makes reports added by a handler wait for the next frame.
    const int run = m_Run;
    for (const Callback<>& report : std::exchange(m_Reports, {}))
        if (run == m_Run) report();
}

void VideoPlayer::Advance() {
    const VideoDecoder::Status status = m_Decoder->Collect(m_Queue);
    if (status.Failure) return Fail(*status.Failure);

    if (!m_IsPrepared) {
        // A video that ends without a picture must not wait for one for ever.
        if (!status.Facts || (WaitsForFirstFrame && m_Queue.Pictures.empty() && !status.HasEnded)) return;
        m_Facts = *status.Facts;
        m_IsPrepared = true;
        // Returning here lets handlers of `PrepareCompleted` run before the first picture is shown
        // or the clock moves.
        return Report({this, [this] { PrepareCompleted(); }});
    }

    if (m_WantsToPlay && !std::exchange(m_HasStarted, true)) Report({this, [this] { Started(); }});
    // A player that has not started shows a picture only if a seek is still owed its report.
    if (m_HasStarted || m_OwesSeekReport) ShowDuePicture();
    if (m_WantsToPlay) RunClock(status.HasEnded);
}

void VideoPlayer::RunClock(bool hasEnded) {
    // The clock waits for a decoder that has fallen behind.
    if (m_Queue.Pictures.empty() && !hasEnded) return;
    FeedSound();
    m_Time += (ClockSource == VideoClockSource::GameTime ? Time::Delta() : Time::UnscaledDelta()) * PlaybackSpeed;
    // The last picture keeps its full time: frame 249 at 25 frames a second ends at 10.0 seconds.
    if (!m_Queue.Pictures.empty() || m_Time < static_cast<double>(m_Frame + 1) / m_Facts.FrameRate) return;

    if (IsLooping) {
        Rewind(0);
    } else {
        m_IsAtEnd = true;
        m_WantsToPlay = m_HasStarted = false;
    }
    Report({this, [this] { EndReached(); }});
}

void VideoPlayer::ShowDuePicture() {
    auto& pictures = m_Queue.Pictures;
    // After a rewind, the first picture is shown even if its time lies slightly after the clock.
    if (pictures.empty() || (!m_NeedsPicture && pictures.front().Time > m_Time)) return;
    // Two due pictures mean that the display is behind. With the clock at 0.13 and pictures at
    // 0.04, 0.08, 0.12 and 0.16, skipping drops two and shows 0.12. Otherwise the clock goes back
    // to 0.04 and no picture is lost.
    while (pictures.size() > 1 && pictures[1].Time <= m_Time) {
        if (SkipsOnDrop) {
            pictures.pop_front();
            Report({this, [this] { FrameDropped(); }});
        } else {
            m_Time = pictures.front().Time;
            Report({this, [this, time = m_Time] { ClockResynced(time); }});
            break;
        }
    }

    if (!m_Picture) m_Picture = std::make_shared<Texture2D>(m_Facts.Width, m_Facts.Height, eTextureFormat::RGB24);
    m_Picture->SetPixels32(pictures.front().Pixels);
    // Derived from the time, so dropped pictures and seeks keep the number right: 0.12 at 25
    // frames a second is frame 3.
    m_Frame = Math::RoundToInt(pictures.front().Time * m_Facts.FrameRate);
    m_NeedsPicture = false;
    pictures.pop_front();
    ShowOnTarget();

    if (std::exchange(m_OwesSeekReport, false)) Report({this, [this] { SeekCompleted(); }});
    if (ReportsFrames) Report({this, [this, frame = m_Frame] { FrameReady(frame); }});
}

void VideoPlayer::ShowOnTarget() {
    // Unhooks from the camera used last, as the target may have changed since, and a second hook
    // would draw twice.
    if (m_HookedCamera) {
        m_HookedCamera->BeforeRender.RemoveAllOf(this);
        m_HookedCamera->AfterRender.RemoveAllOf(this);
    }
    m_HookedCamera = TargetCamera;
    // A picture from a player with a camera ends a hold that another player left behind.
    if (TargetCamera && Hold::Get().GetSource() != GetHandle()) Hold::Get().Release();

    if (RenderTarget == VideoRenderTarget::FarPlane && TargetCamera) {
        TargetCamera->BeforeRender.Add(this, &VideoPlayer::DrawOnCamera);
    } else if (RenderTarget == VideoRenderTarget::NearPlane && TargetCamera) {
        TargetCamera->AfterRender.Add(this, &VideoPlayer::DrawOnCamera);
    } else if (RenderTarget == VideoRenderTarget::Texture && TargetTexture) {
        // Black fills what a fitted picture leaves uncovered.
        TargetTexture->Clear(Color::Black());
        Painter painter(*TargetTexture);
        DrawFitted(painter, 1);
    } else if (RenderTarget == VideoRenderTarget::Material && TargetRenderer && TargetRenderer->GetMaterial()) {
        if (TargetMaterialProperty.empty())
            TargetRenderer->GetMaterial()->SetMainTexture(m_Picture);
        else
            TargetRenderer->GetMaterial()->SetTexture(TargetMaterialProperty, m_Picture);
    }
}

void VideoPlayer::DrawOnCamera(Painter& painter) {
    // The hook outlives `Stop`, which clears the picture.
    if (m_Picture) DrawFitted(painter, TargetCameraAlpha);
}

void VideoPlayer::DrawFitted(Painter& painter, float alpha) {
    if (!m_Material) m_Material = std::make_shared<Material>();
    DrawPicture(painter, m_Picture, m_Material, AspectMode, alpha);
}

void VideoPlayer::HoldPicture(std::function<bool()> isStillNeeded) const {
    const bool isOnCamera = RenderTarget == VideoRenderTarget::FarPlane || RenderTarget == VideoRenderTarget::NearPlane;
    if (!m_Picture || !isOnCamera || !TargetCamera) return;
    // Hands over copies of the settings and a share of the picture, so the hold does not need this
    // player afterwards.
    Hold::Get().Start(GetHandle(), TargetCamera, m_Picture, AspectMode, TargetCameraAlpha, std::move(isStillNeeded));
}

void VideoPlayer::ReleaseHeldPicture() { Hold::Get().Release(); }

bool VideoPlayer::IsPictureHeld() { return Hold::Get().IsHeld(); }

void VideoPlayer::FeedSound() {
    // With no track set up, direct routing plays the first one at full volume.
    if (m_Tracks.empty() && AudioRouting == VideoAudioRouting::Direct) SetDirectAudioVolume(0, 1);
    for (auto& [number, track] : m_Tracks)
        ConnectSound(number, track);

    // At a clock of 2.0, blocks up to 2.1 are handed over. Those of tracks without a stream are
    // discarded too, or they would pile up in the queue.
    std::erase_if(m_Queue.Sounds, [this](const VideoOutput::Sound& sound) {
        if (sound.Time > m_Time + SOUND_LEAD) return false;
        const auto track = m_Tracks.find(sound.Track);
        if (track != m_Tracks.end() && track->second.Stream) track->second.Stream->Write(sound.Frames);
        return true;
    });
}

// Runs for each track whenever sound is fed: it refreshes the direct volume, but builds a stream
// only if there is none, as at the start or after `Silence`.
void VideoPlayer::ConnectSound(int number, TrackOutput& track) {
    if (track.Direct && track.DirectVolume) track.Direct->SetVolume(*track.DirectVolume);
    if (track.Stream || number >= ControlledAudioTrackCount) return;

    AudioChannel* channel = nullptr;
    if (AudioRouting == VideoAudioRouting::ThroughSource) {
        track.FedSource = track.Source;
        channel = track.Source.Get();
    } else if (AudioRouting == VideoAudioRouting::Direct && track.DirectVolume) {
        track.Direct = std::make_unique<AudioChannel>();
        track.Direct->SetVolume(*track.DirectVolume);
        channel = track.Direct.get();
    }
    if (!channel) return;

    // A faster video's sound is played as if it had been recorded at a higher rate.
    const int frequency = std::max(1, Math::RoundToInt(VideoOutput::FREQUENCY * PlaybackSpeed));
    track.Stream = std::make_shared<AudioStream>(frequency, VideoOutput::FREQUENCY / 2);
    channel->SetStream(track.Stream);
}

void VideoPlayer::Silence() {
    for (auto& [number, track] : m_Tracks) {
        // `FedSource` remembers which source got the stream, since `Source` may have been changed
        // meanwhile. With the streams gone, sound written earlier is dropped and `ConnectSound`
        // builds new ones.
        if (const Ref<AudioSource> source = std::exchange(track.FedSource, {})) source->SetStream(nullptr);
        track.Direct.reset();
        track.Stream.reset();
    }
}

}
