#pragma once

#include "framework/foundation/Kelto.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Kelto::Audio::Voiceovers {

/// How a voice-over stands against the one that plays. Any number compares the same way.
enum class VoiceoverInterruptPriority : int {
    VeryLow = -2000,
    Low = -1000,
    Medium = 0,
    Default = 0,
    High = 1000,
    VeryHigh = 2000,
};
ENUM_NAMES(VoiceoverInterruptPriority, Medium, Default, VeryLow, Low, High, VeryHigh)

/// Whether a random voice-over cools down as a whole or only the item that was heard.
enum class DisableDurationMode : int { All = 0, Default = 0, Individual = 1 };
ENUM_NAMES(DisableDurationMode, All, Default, Individual)

enum class RandomVoiceoverMode : int { Exhaustive = 0, Default = 0, PreviousExcluded = 1, PreviousIncluded = 2 };
ENUM_NAMES(RandomVoiceoverMode, Exhaustive, Default, PreviousExcluded, PreviousIncluded)

class VoiceoverResource;
using VoiceoverPtr = std::shared_ptr<VoiceoverResource>;

/// A line of narration and the rules by which the scheduler plays it. Each play works on a copy, so what a play
/// changes (the item of a collection, the loaded clip, the locale) never reaches the shared asset.
class VoiceoverResource : public Asset {
public:
    /// The smallest normal float: durations closer than this are the same.
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr size_t ArbitraryPrime1 = 17;
    static constexpr size_t ArbitraryPrime2 = 23;

    static void Describe(Fields<VoiceoverResource>& fields);

    /// Equal in name, delay, cool-down, queueing and priority, and in what the kind adds.
    virtual bool Equals(const VoiceoverResource& other) const;
    virtual size_t GetHash() const;
    static bool AreEqual(const VoiceoverResource* left, const VoiceoverResource* right);

    const std::string& GetResourceName() const { return ResourceName; }
    void SetResourceName(std::string name) { ResourceName = std::move(name); }
    int GetPriority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    bool IsForced() const { return _isForced; }
    void SetForced(bool isForced) { _isForced = isForced; }
    bool IsQueueable() const { return _isQueueable; }
    void SetQueueable(bool isQueueable) { _isQueueable = isQueueable; }
    float GetDelayDuration() const { return _delayDuration; }
    void SetDelayDuration(float seconds) { _delayDuration = seconds; }
    float GetDisableDuration() const { return _disableDuration; }
    void SetDisableDuration(float seconds) { _disableDuration = seconds; }
    /// 0 on the asset stands for the clip's length, which is taken on first use.
    virtual float GetPlaybackDuration();
    void SetPlaybackDuration(float seconds) { _playbackDuration = seconds; }
    float GetPostPlaybackDelayDuration() const { return _postPlaybackDelayDuration; }
    void SetPostPlaybackDelayDuration(float seconds) { _postPlaybackDelayDuration = seconds; }
    const std::string& GetLocaleOverride() const { return _localeOverride; }
    void SetLocaleOverride(std::string locale) { _localeOverride = std::move(locale); }

    std::shared_ptr<AudioClip> GetAudio() { return GetAudioClip(); }
    /// Takes the asset's own name again; a collection also starts over.
    virtual void Reset();
    virtual void OnValidate() { ResourceName = GetName(); }
    virtual void OnStarted() = 0;
    virtual void OnEnded() = 0;
    /// May load the clip. None when there is none for the language.
    virtual std::shared_ptr<AudioClip> GetAudioClip() = 0;

    /// The identifiers of the current locale and those to fall back on, in order.
    static std::vector<std::string> GetFallbackLocaleIdentifiers();

protected:
    std::string ResourceName;
    float _delayDuration = 0;
    float _disableDuration = 0;
    float _postPlaybackDelayDuration = 0;
    bool _isForced = false;
    bool _isQueueable = false;
    int _priority = 0;
    std::string _localeOverride;
    float _playbackDuration = 0;
};

/// Voice-overs grouped under one request.
class VoiceoverResourceCollection : public VoiceoverResource {
public:
    static void Describe(Fields<VoiceoverResourceCollection>& fields);

    bool Equals(const VoiceoverResource& other) const override;
    size_t GetHash() const override;
    void Reset() override;

    const std::vector<VoiceoverPtr>& GetVoiceovers() const { return _voiceovers; }
    void SetVoiceovers(std::vector<VoiceoverPtr> voiceovers) { _voiceovers = std::move(voiceovers); }
    virtual VoiceoverPtr GetCurrent() const { return CurrentVoiceover; }
    virtual void SetCurrent(VoiceoverPtr voiceover) { CurrentVoiceover = std::move(voiceover); }
    VoiceoverPtr GetNext() { return GetNextVoiceover(); }
    VoiceoverPtr GetPrevious() { return GetPreviousVoiceover(); }
    virtual VoiceoverPtr GetNextVoiceover() = 0;
    virtual VoiceoverPtr GetPreviousVoiceover() = 0;

protected:
    std::vector<VoiceoverPtr> _voiceovers;
    VoiceoverPtr CurrentVoiceover;
};

}
