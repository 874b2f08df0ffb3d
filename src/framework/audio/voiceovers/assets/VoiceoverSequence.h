#pragma once

#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

namespace Kelto::Audio::Voiceovers {

/// Plays its items one after another under one request. It moves by position, so an item may occur twice.
class VoiceoverSequence : public VoiceoverResourceCollection {
public:
    static void Describe(Fields<VoiceoverSequence>& fields);

    static VoiceoverPtr GetNextItem(const std::vector<VoiceoverPtr>& list, int index, bool isLooping);
    static VoiceoverPtr GetPreviousItem(const std::vector<VoiceoverPtr>& list, int index, bool isLooping);

    bool Equals(const VoiceoverResource& other) const override;
    size_t GetHash() const override;
    void Reset() override;
    void OnValidate() override;

    bool IsLooping() const { return _isLooping; }
    void SetLooping(bool isLooping) { _isLooping = isLooping; }
    int GetCurrentIndex() const { return _currentIndex; }
    /// An index outside the list changes nothing.
    void SetCurrentIndex(int index);
    VoiceoverPtr GetCurrent() const override;
    /// Moves to the first item equal to this one.
    void SetCurrent(VoiceoverPtr voiceover) override;
    VoiceoverPtr GetFirst() const { return _voiceovers.empty() ? nullptr : _voiceovers.front(); }
    VoiceoverPtr GetLast() const { return _voiceovers.empty() ? nullptr : _voiceovers.back(); }
    bool IsCurrentFirst() const;
    /// By position, so that a repeated item cannot end the sequence early.
    bool IsCurrentLast() const;
    /// Moves on by one; false at the last item.
    bool MoveNext();

    VoiceoverPtr GetNextVoiceover() override { return GetNextItem(_voiceovers, _currentIndex, _isLooping); }
    VoiceoverPtr GetPreviousVoiceover() override { return GetPreviousItem(_voiceovers, _currentIndex, _isLooping); }
    std::shared_ptr<AudioClip> GetAudioClip() override;
    float GetPlaybackDuration() override;
    void OnStarted() override {}
    void OnEnded() override {}

private:
    bool _isLooping = false;
    int _currentIndex = 0;
};

}
