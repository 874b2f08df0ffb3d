/*
 * Declares a collection that draws an item and forwards clip, length, start and end to it. The
 * draws work on _randomPool, a copy of the base's _voiceovers, so a change to that list shows only
 * once the pool is filled again, on enabling, by Reset or by a draw that refills it.
 */
#pragma once

#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

namespace Kelto::Audio::Voiceovers {

/// Draws one of its items for each play.
class RandomVoiceover : public VoiceoverResourceCollection {
public:
    static void Describe(Fields<RandomVoiceover>& fields);

    bool Equals(const VoiceoverResource& other) const override;
    size_t GetHash() const override;
    void Reset() override;
    void OnValidate() override;

    DisableDurationMode GetDisableMode() const { return _disableMode; }
    void SetDisableMode(DisableDurationMode mode) { _disableMode = mode; }
    RandomVoiceoverMode GetRandomMode() const { return _randomMode; }
    void SetRandomMode(RandomVoiceoverMode mode) { _randomMode = mode; }

    /// None once an exhaustive pool is used up.
    VoiceoverPtr GetNextVoiceover() override;
    VoiceoverPtr GetPreviousVoiceover() override { return _previousVoiceover; }
    std::shared_ptr<AudioClip> GetAudioClip() override;
    float GetPlaybackDuration() override;
    void OnStarted() override;
    void OnEnded() override;

protected:
    void WhenEnabled() override { _randomPool = _voiceovers; }

private:
    DisableDurationMode _disableMode = DisableDurationMode::All;
    RandomVoiceoverMode _randomMode = RandomVoiceoverMode::Exhaustive;
    // Outside PreviousIncluded, the item drawn last stays in here until the next draw removes it.
    std::vector<VoiceoverPtr> _randomPool;
    VoiceoverPtr _previousVoiceover;
};

}
