/*
 * Completes a video asset's audio track list from its clip, keeps its view count in the
 * preferences and picks an audio track by language. Enabling the asset runs SetClip on the clip it
 * was loaded with, so the list and the controlled track count match the clip before a lookup;
 * GetAudioLanguageIndex then compares the languages held in that list. The view count lives
 * outside the asset under a key made from the video's name, so renaming a video also changes which
 * count it reads.
 */
#include "framework/audio/video/VideoResource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/storage/Preferences.h"
#include "framework/flow/localization/ILocalizationService.h"

namespace Kelto::Videos {

REGISTER_TYPE(VideoResource, Asset);

void VideoAudioTrackData::Describe(Fields<VideoAudioTrackData>& fields) {
    fields.Optional("name", &VideoAudioTrackData::Name);
    fields.Optional("isEnabled", &VideoAudioTrackData::IsEnabled);
    fields.Optional("isMuted", &VideoAudioTrackData::IsMuted);
    fields.Optional("volume", &VideoAudioTrackData::Volume);
    fields.Optional("language", &VideoAudioTrackData::Language);
    fields.Optional("sampleRate", &VideoAudioTrackData::SampleRate);
    fields.Optional("channelCount", &VideoAudioTrackData::ChannelCount);
}

std::string VideoAudioTrackData::ToString() const {
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    return Strings::Format(
        "VideoAudioTrackData (ChannelCount=\"{0}\", IsEnabled=\"{1}\", IsMuted=\"{2}\", Language=\"{3}\", "
        "Name=\"{4}\", SampleRate=\"{5}\", Volume=\"{6}\")",
        ChannelCount, flag(IsEnabled), flag(IsMuted), Language, Name, SampleRate, Volume);
}

void VideoResource::Describe(Fields<VideoResource>& fields) {
    fields.Optional("audioClip", &VideoResource::_audioClip);
    fields.Optional("audioTracks", &VideoResource::_audioTracks);
    fields.Optional("controlledAudioTrackCount", &VideoResource::_controlledAudioTrackCount);
    fields.Optional("aspectRatio", &VideoResource::_aspectRatio);
    fields.Optional("glClearOnLoad", &VideoResource::_glClearOnLoad);
    fields.Optional("clearOnLoadColor", &VideoResource::_clearOnLoadColor);
    fields.Optional("glClearOnClose", &VideoResource::_glClearOnClose);
    fields.Optional("clearOnCloseColor", &VideoResource::_clearOnCloseColor);
    fields.Optional("isLooping", &VideoResource::_isLooping);
    fields.Optional("sendFrameReadyEvents", &VideoResource::_sendFrameReadyEvents);
    fields.Optional("skipOnDrop", &VideoResource::_skipOnDrop);
    fields.Optional("waitForFirstFrame", &VideoResource::_waitForFirstFrame);
    fields.Optional("source", &VideoResource::_source);
    fields.Optional("url", &VideoResource::_url);
    fields.Optional("clip", &VideoResource::_clip);
    fields.Optional("playbackSpeed", &VideoResource::_playbackSpeed);
    fields.Optional("startTime", &VideoResource::_startTime);
    fields.Optional("timeSource", &VideoResource::_timeSource);
    fields.Optional("backgroundColor", &VideoResource::_backgroundColor);
    fields.Optional("isUIVisibleOnPlaybackStart", &VideoResource::_isUIVisibleOnPlaybackStart);
    fields.Optional("skipButtonSprite", &VideoResource::_skipButtonSprite);
    fields.Optional("skipButtonSpriteOnPress", &VideoResource::_skipButtonSpriteOnPress);
    fields.Optional("pauseButtonSprite", &VideoResource::_pauseButtonSprite);
    fields.Optional("pauseButtonSpriteOnPress", &VideoResource::_pauseButtonSpriteOnPress);
    fields.Optional("playButtonSprite", &VideoResource::_playButtonSprite);
    fields.Optional("playButtonSpriteOnPress", &VideoResource::_playButtonSpriteOnPress);
    fields.Optional("sliderHandleSprite", &VideoResource::_sliderHandleSprite);
    fields.Optional("sliderBackgroundSprite", &VideoResource::_sliderBackgroundSprite);
    fields.Optional("sliderFillSprite", &VideoResource::_sliderFillSprite);
    fields.Optional("uiControlsMask", &VideoResource::_uiControlsMask);
    fields.Optional("uiControlsHideDelay", &VideoResource::_uiControlsHideDelay);
    fields.Optional("uiControlsShowDelay", &VideoResource::_uiControlsShowDelay);
    fields.Optional("viewsBeforeSkipEnabled", &VideoResource::_viewsBeforeSkipEnabled);
}

// The file's tracks complete what was written of them, as editing the asset would.
void VideoResource::WhenEnabled() {
    // Without a clip the call is skipped, because SetClip would set the controlled track count to
    // 0 and lose the loaded value.
    if (_clip) SetClip(_clip);
}

// The clip comes in by value, so WhenEnabled can pass the member itself without the move emptying
// it.
void VideoResource::SetClip(std::shared_ptr<VideoClip> clip) {
    _clip = std::move(clip);
    if (!_clip) {
        _controlledAudioTrackCount = 0;
        return;
    }
    const VideoFacts& facts = _clip->GetFacts();
    const int trackCount = facts.AudioTrackCount;
    // Just an empty list takes its length from the clip. A list that was already written keeps its
    // length, and the loop stops at the shorter of the two: 2 entries against 3 tracks completes
    // entries 0 and 1.
    if (_audioTracks.empty()) _audioTracks.resize(trackCount);
    for (int i = 0; i < std::min<int>(trackCount, static_cast<int>(_audioTracks.size())); ++i) {
        VideoAudioTrackData& track = _audioTracks[i];
        const VideoAudioTrackFacts& file = facts.AudioTracks[i];
        // A language that is already there wins over the file's, while channel count, sample rate
        // and name are overwritten on each call. The name comes last because it is built from the
        // other values, for example Track 0 (2 ch, 48000 Hz) [eng].
        if (track.Language.empty()) track.Language = file.Language;
        track.ChannelCount = file.ChannelCount;
        track.SampleRate = file.SampleRate;
        track.Name = Strings::Format("Track {0} ({1} ch, {2} Hz) [{3}]", i, track.ChannelCount, track.SampleRate,
                                     track.Language);
    }
    // The clip's own number is stored, which can differ from the length of the list, so code that
    // indexes the list has to respect both.
    _controlledAudioTrackCount = trackCount;
}

std::string VideoResource::GetVideoName() const {
    const auto clip = GetVideoClip();
    return clip ? clip->GetName() : GetName();
}

void VideoResource::SetVideoName(const std::string& name) {
    SetName(name);
    if (_clip) _clip->SetName(name);
}

int VideoResource::GetViewCount(int defaultValue) const { return Preferences::GetInt(GetViewCountKey(), defaultValue); }

// Writes to the preferences and not to the asset, which is why it can be const.
void VideoResource::SetViewCount(int count) const {
    Preferences::SetInt(GetViewCountKey(), count);
    Preferences::Save();
}

// The loop does not stop at a match, so of several tracks in one language the last is returned:
// with eng, fra, ENG a search for eng gives 2. The count is capped by both the clip and the list,
// so the index is valid in either.
std::uint16_t VideoResource::GetAudioLanguageIndex(std::string_view language) const {
    if (!_clip || language.empty() || _clip->GetFacts().AudioTrackCount == 0) return ErrorCodes::IndexNotFound;
    std::uint16_t found = ErrorCodes::IndexNotFound;
    const int count = std::min<int>(_clip->GetFacts().AudioTrackCount, static_cast<int>(_audioTracks.size()));
    for (int i = 0; i < count; ++i)
        if (Strings::EqualsIgnoreCase(_audioTracks[i].Language, language)) found = static_cast<std::uint16_t>(i);
    return found;
}

// The list is empty without a localization service or a current locale. Each fallback adds both of
// its three-letter codes, since a track may carry either: French has fre and fra. Where the two
// are the same, the code appears twice.
std::vector<std::string> LocalizationUtility::GetFallbackLanguageIdentifiers() {
    std::vector<std::string> identifiers;
    std::shared_ptr<Localization::ILocalizationService> localization;
    if (!CoreServices::TryGet(localization) || !localization->GetLocale()) return identifiers;
    const Localization::Locale& current = *localization->GetLocale();
    identifiers.push_back(current.GetID());
    for (const Localization::Locale& locale : localization->GetFallbacks(current)) {
        identifiers.push_back(EnumName(locale.GetLanguage().Alpha3B));
        identifiers.push_back(EnumName(locale.GetLanguage().Alpha3T));
    }
    return identifiers;
}

}
