/*
 * Holds the settings of one video as an asset and hands them out through plain getters. The fields
 * are loaded through Describe, then WhenEnabled completes the tracks from the clip. Whether the
 * video may be skipped follows from the stored view count and the threshold kept here, and the key
 * of that count hangs on GetVideoName. The control mask is a set of bits, built with operator| and
 * tested with IsFlagSet.
 */
#pragma once

#include "engine/video/VideoPlayer.h"
#include "framework/foundation/Kelto.h"
#include "framework/presentation/sprites/SpriteReference.h"

#include <cstdint>

namespace Engine {
class AudioClip;
}

namespace Kelto::Videos {

/// The on-screen controls that a video offers.
enum class VideoResourceControlFlags : int {
    // Each control is a bit of its own, so a new one takes the next power of two, 16.
    None = 0,
    FullscreenButton = 1,
    SkipButton = 2,
    PauseButton = 4,
    Slider = 8
};
ENUM_NAMES(VideoResourceControlFlags, None, FullscreenButton, SkipButton, PauseButton, Slider)

constexpr VideoResourceControlFlags operator|(VideoResourceControlFlags left, VideoResourceControlFlags right) {
    return static_cast<VideoResourceControlFlags>(static_cast<int>(left) | static_cast<int>(right));
}
/// Whether every bit of `flag` is in `mask`.
constexpr bool IsFlagSet(VideoResourceControlFlags mask, VideoResourceControlFlags flag) {
    // All bits of the flag have to be present, not just one: mask 3 holds SkipButton (3 & 2 = 2),
    // but not SkipButton | PauseButton (3 & 6 = 2, not 6). None counts as set in any mask.
    return (static_cast<int>(mask) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// One audio track of a video. Only the volume and the language change what is heard.
struct VideoAudioTrackData {
    static void Describe(Fields<VideoAudioTrackData>& fields);

    std::string ToString() const;

    // SetClip builds this from the track's number, format and language, replacing what was
    // written.
    std::string Name;
    bool IsEnabled = true;
    bool IsMuted = false;
    float Volume = 1;
    /// A three-letter code, matched ignoring case.
    std::string Language;
    int SampleRate = 0;
    int ChannelCount = 0;
};

/// One video: where its picture comes from, how it plays, its tracks, the look of its controls, and how often it must
/// have been watched to the end before it may be skipped.
class VideoResource : public Asset {
public:
    struct ErrorCodes {
        // The highest 16-bit value marks a missing track, so a result has to be compared with it
        // before it is used as an index.
        static constexpr std::uint16_t IndexNotFound = 65535;
    };

    static void Describe(Fields<VideoResource>& fields);

    // An override changes the clip that GetClip and GetVideoName see, while SetClip, SetVideoName
    // and GetAudioLanguageIndex work on the stored clip.
    virtual std::shared_ptr<VideoClip> GetVideoClip() const { return _clip; }
    /// Takes the tracks of the clip into the track list.
    void SetClip(std::shared_ptr<VideoClip> clip);
    std::shared_ptr<VideoClip> GetClip() const { return GetVideoClip(); }

    /// The clip's name, else the asset's own.
    std::string GetVideoName() const;
    /// Renames the clip too.
    void SetVideoName(const std::string& name);
    // Nothing but the name enters the key, so two videos of the same name share one count: intro
    // gives intro_ViewCount.
    std::string GetViewCountKey() const { return GetVideoName() + "_ViewCount"; }
    /// The completed viewings, kept between runs.
    int GetViewCount(int defaultValue = 0) const;
    void SetViewCount(int count) const;
    // With the default threshold of 1, a count of 0 fails the test 0 >= 1, and the first counted
    // view passes it. A threshold of 0 allows skipping from the start.
    bool IsSkippable() const { return GetViewCount() >= _viewsBeforeSkipEnabled; }
    // Returns the index of a track in that language, or ErrorCodes::IndexNotFound when the
    // language is empty, no track matches or there is no stored clip.
    std::uint16_t GetAudioLanguageIndex(std::string_view language) const;

    const std::vector<VideoAudioTrackData>& GetAudioTracks() const { return _audioTracks; }
    // Replaces the whole list as given; details from the clip are filled in when SetClip next
    // runs. References to the former entries must not be used after this.
    void SetAudioTracks(std::vector<VideoAudioTrackData> tracks) { _audioTracks = std::move(tracks); }
    const std::shared_ptr<AudioClip>& GetAudioClip() const { return _audioClip; }
    void SetAudioClip(std::shared_ptr<AudioClip> clip) { _audioClip = std::move(clip); }
    int GetControlledAudioTrackCount() const { return _controlledAudioTrackCount; }
    VideoAspectMode GetAspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(VideoAspectMode mode) { _aspectRatio = mode; }
    bool GetGLClearOnLoad() const { return _glClearOnLoad; }
    Color GetClearOnLoadColor() const { return _clearOnLoadColor; }
    bool GetGLClearOnClose() const { return _glClearOnClose; }
    Color GetClearOnCloseColor() const { return _clearOnCloseColor; }
    bool IsLooping() const { return _isLooping; }
    void SetLooping(bool isLooping) { _isLooping = isLooping; }
    bool GetSendFrameReadyEvents() const { return _sendFrameReadyEvents; }
    bool GetSkipOnDrop() const { return _skipOnDrop; }
    void SetSkipOnDrop(bool skipOnDrop) { _skipOnDrop = skipOnDrop; }
    bool GetWaitForFirstFrame() const { return _waitForFirstFrame; }
    VideoSourceKind GetSource() const { return _source; }
    // Setting a clip or an address does not change the source, so a switch between the two needs
    // this call as well.
    void SetSource(VideoSourceKind source) { _source = source; }
    const std::string& GetUrl() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }
    float GetPlaybackSpeed() const { return _playbackSpeed; }
    double GetStartTime() const { return _startTime; }
    VideoClockSource GetTimeSource() const { return _timeSource; }
    Color GetBackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    bool IsUIVisibleOnPlaybackStart() const { return _isUIVisibleOnPlaybackStart; }
    void SetUIVisibleOnPlaybackStart(bool isVisible) { _isUIVisibleOnPlaybackStart = isVisible; }
    VideoResourceControlFlags GetUIControlsMask() const { return _uiControlsMask; }
    void SetUIControlsMask(VideoResourceControlFlags mask) { _uiControlsMask = mask; }
    float GetUIControlsHideDelay() const { return _uiControlsHideDelay; }
    float GetUIControlsShowDelay() const { return _uiControlsShowDelay; }
    int GetViewsBeforeSkipEnabled() const { return _viewsBeforeSkipEnabled; }
    void SetViewsBeforeSkipEnabled(int views) { _viewsBeforeSkipEnabled = views; }

    using Sprite = Sprites::SpriteReference;
    const Sprite& GetSkipButtonSprite() const { return _skipButtonSprite; }
    const Sprite& GetSkipButtonSpriteOnPress() const { return _skipButtonSpriteOnPress; }
    const Sprite& GetPauseButtonSprite() const { return _pauseButtonSprite; }
    const Sprite& GetPauseButtonSpriteOnPress() const { return _pauseButtonSpriteOnPress; }
    const Sprite& GetPlayButtonSprite() const { return _playButtonSprite; }
    const Sprite& GetPlayButtonSpriteOnPress() const { return _playButtonSpriteOnPress; }
    const Sprite& GetSliderHandleSprite() const { return _sliderHandleSprite; }
    const Sprite& GetSliderBackgroundSprite() const { return _sliderBackgroundSprite; }
    const Sprite& GetSliderFillSprite() const { return _sliderFillSprite; }

protected:
    void WhenEnabled() override;

    std::shared_ptr<AudioClip> _audioClip;
    std::vector<VideoAudioTrackData> _audioTracks;
    // Holds for a video loaded without a clip. SetClip replaces it with the clip's number of
    // tracks, or with 0 when the clip is taken away.
    int _controlledAudioTrackCount = 1;
    VideoAspectMode _aspectRatio = VideoAspectMode::FitInside;
    bool _glClearOnLoad = true;
    Color _clearOnLoadColor{1, 1, 1, 1};
    bool _glClearOnClose = true;
    Color _clearOnCloseColor{0, 0, 0, 0};
    bool _isLooping = false;
    bool _sendFrameReadyEvents = false;
    bool _skipOnDrop = false;
    bool _waitForFirstFrame = true;
    VideoSourceKind _source = VideoSourceKind::Clip;
    std::string _url;
    std::shared_ptr<VideoClip> _clip;
    float _playbackSpeed = 1;
    double _startTime = 0;
    VideoClockSource _timeSource = VideoClockSource::AudioClock;
    Color _backgroundColor{0, 0, 0, 0};
    bool _isUIVisibleOnPlaybackStart = false;
    Sprite _skipButtonSprite;
    Sprite _skipButtonSpriteOnPress;
    Sprite _pauseButtonSprite;
    Sprite _pauseButtonSpriteOnPress;
    Sprite _playButtonSprite;
    Sprite _playButtonSpriteOnPress;
    Sprite _sliderHandleSprite;
    Sprite _sliderBackgroundSprite;
    Sprite _sliderFillSprite;
    // Starts as 1 | 2 = 3, so the pause button and the slider are offered only when the loaded
    // asset or a caller adds their bits.
    VideoResourceControlFlags _uiControlsMask =
        VideoResourceControlFlags::FullscreenButton | VideoResourceControlFlags::SkipButton;
    float _uiControlsHideDelay = 3;
    float _uiControlsShowDelay = 3;
    int _viewsBeforeSkipEnabled = 1;
};

/// The identifiers by which a video's audio track is chosen: the locale's own tag, then the three-letter codes of
/// its fallbacks' languages.
struct LocalizationUtility {
    static std::vector<std::string> GetFallbackLanguageIdentifiers();
};

}
