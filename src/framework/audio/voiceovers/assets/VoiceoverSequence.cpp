/*
 * Keeps a position in an ordered list of voice-overs and hands out the clip and duration of the
 * item there. _currentIndex is the position, and CurrentVoiceover holds the item that GetAudioClip
 * and GetPlaybackDuration forward to. SetCurrentIndex changes both together, while Reset clears
 * the item and returns to index 0, so the next read fetches the first item.
 */
#include "framework/audio/voiceovers/assets/VoiceoverSequence.h"

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(VoiceoverSequence, VoiceoverResourceCollection);

void VoiceoverSequence::Describe(Fields<VoiceoverSequence>& fields) {
    fields.Optional("isLooping", &VoiceoverSequence::_isLooping);
}

VoiceoverPtr VoiceoverSequence::GetNextItem(const std::vector<VoiceoverPtr>& list, int index, bool isLooping) {
    const int count = static_cast<int>(list.size());
    if (count == 0 || index >= count) return nullptr;
    int next = index + 1;
    // With three items and index 2, looping gives 3 % 3 = 0, the first item; without looping, 3 is
    // out of range and the result is null. Index -1 gives the first item.
    if (isLooping) next %= count;
    return next >= 0 && next < count ? list[next] : nullptr;
}

VoiceoverPtr VoiceoverSequence::GetPreviousItem(const std::vector<VoiceoverPtr>& list, int index, bool isLooping) {
    const int count = static_cast<int>(list.size());
    if (index < 0 || count == 0) return nullptr;
    // The first item wraps by stepping back from the end: with three items, index 0 becomes 3 and
    // the result is item 2.
    if (isLooping && index <= 0) index = count;
    const int previous = index - 1;
    return previous >= 0 && previous < count ? list[previous] : nullptr;
}

bool VoiceoverSequence::Equals(const VoiceoverResource& other) const {
    // The position is not compared, so a sequence that is halfway through still equals a fresh
    // copy.
    const auto* sequence = dynamic_cast<const VoiceoverSequence*>(&other);
    return sequence && VoiceoverResourceCollection::Equals(other) && _isLooping == sequence->_isLooping;
}

size_t VoiceoverSequence::GetHash() const {
    return VoiceoverResourceCollection::GetHash() * ArbitraryPrime2 + (_isLooping ? 1 : 0);
}

void VoiceoverSequence::Reset() {
    VoiceoverResourceCollection::Reset();
    _currentIndex = 0;
}

void VoiceoverSequence::OnValidate() {
    VoiceoverResourceCollection::OnValidate();
    Reset();
}

void VoiceoverSequence::SetCurrentIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_voiceovers.size())) return;
    _currentIndex = index;
    CurrentVoiceover = _voiceovers[index];
}

VoiceoverPtr VoiceoverSequence::GetCurrent() const {
    return _currentIndex >= 0 && _currentIndex < static_cast<int>(_voiceovers.size()) ? _voiceovers[_currentIndex]
                                                                                      : nullptr;
}

void VoiceoverSequence::SetCurrent(VoiceoverPtr voiceover) {
    // Items are matched by value, so a repeated item selects its first position. Without a match
    // the position stays.
    for (size_t i = 0; i < _voiceovers.size(); ++i)
        if (AreEqual(_voiceovers[i].get(), voiceover.get())) return SetCurrentIndex(static_cast<int>(i));
}

bool VoiceoverSequence::IsCurrentFirst() const { return !_voiceovers.empty() ? _currentIndex == 0 : true; }

bool VoiceoverSequence::IsCurrentLast() const {
    return !_voiceovers.empty() ? _currentIndex == static_cast<int>(_voiceovers.size()) - 1 : true;
}

bool VoiceoverSequence::MoveNext() {
    // Looping plays no part here; an empty list also gives false.
    if (_currentIndex + 1 >= static_cast<int>(_voiceovers.size())) return false;
    SetCurrentIndex(_currentIndex + 1);
    return true;
}

std::shared_ptr<AudioClip> VoiceoverSequence::GetAudioClip() {
    if (!CurrentVoiceover) CurrentVoiceover = GetCurrent();
    return CurrentVoiceover ? CurrentVoiceover->GetAudioClip() : nullptr;
}

float VoiceoverSequence::GetPlaybackDuration() {
    if (!CurrentVoiceover) CurrentVoiceover = GetCurrent();
    return CurrentVoiceover ? CurrentVoiceover->GetPlaybackDuration() : 0;
}

}
