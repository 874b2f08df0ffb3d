/*
 * Picks one item of a collection at random and lets it stand in for the whole: clip, length, start
 * and end are all passed to CurrentVoiceover. GetNextVoiceover draws from _randomPool, and the
 * mode decides when that pool shrinks and refills.
 */
#include "framework/audio/voiceovers/assets/RandomVoiceover.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(RandomVoiceover, VoiceoverResourceCollection);

void RandomVoiceover::Describe(Fields<RandomVoiceover>& fields) {
    fields.Optional("disableMode", &RandomVoiceover::_disableMode);
    fields.Optional("randomMode", &RandomVoiceover::_randomMode);
}

bool RandomVoiceover::Equals(const VoiceoverResource& other) const {
    const auto* random = dynamic_cast<const RandomVoiceover*>(&other);
    return random && VoiceoverResourceCollection::Equals(other) && _disableMode == random->_disableMode &&
           _randomMode == random->_randomMode;
}

size_t RandomVoiceover::GetHash() const {
    // Mixes in the same two modes that Equals compares, so equal collections keep equal hashes.
    // The pool and the previous item count in neither.
    return (VoiceoverResourceCollection::GetHash() * ArbitraryPrime2 + static_cast<size_t>(_disableMode)) *
               ArbitraryPrime2 +
           static_cast<size_t>(_randomMode);
}

void RandomVoiceover::Reset() {
    VoiceoverResourceCollection::Reset();
    _previousVoiceover = nullptr;
    _randomPool = _voiceovers;
}

void RandomVoiceover::OnValidate() {
    VoiceoverResourceCollection::OnValidate();
    Reset();
}

VoiceoverPtr RandomVoiceover::GetNextVoiceover() {
    _previousVoiceover = CurrentVoiceover;
    // A lone item is given on every draw whatever the mode, so here even Exhaustive doesn't run
    // out.
    if (_voiceovers.size() == 1) return CurrentVoiceover = _voiceovers.front();

    const auto removePrevious = [this] {
        if (const auto found = std::ranges::find(_randomPool, _previousVoiceover);
            _previousVoiceover && found != _randomPool.end())
            _randomPool.erase(found);
    };
    if (_randomMode != RandomVoiceoverMode::PreviousIncluded) removePrevious();
    // If A, B and C were drawn in that order, the fourth draw takes out C, finds the pool empty,
    // refills it and takes out C again, so A or B follows.
    if (_randomPool.empty() && _randomMode == RandomVoiceoverMode::PreviousExcluded) {
        _randomPool = _voiceovers;
        removePrevious();
    }
    if (_randomMode == RandomVoiceoverMode::PreviousIncluded) _randomPool = _voiceovers;
    // CurrentVoiceover keeps the last item here, so only the null result tells that nothing was
    // drawn.
    if (_randomPool.empty()) return nullptr;
    return CurrentVoiceover = _randomPool[Random::Index(_randomPool.size())];
}

std::shared_ptr<AudioClip> RandomVoiceover::GetAudioClip() {
    if (!CurrentVoiceover) GetNextVoiceover();
    return CurrentVoiceover ? CurrentVoiceover->GetAudioClip() : nullptr;
}

float RandomVoiceover::GetPlaybackDuration() {
    if (!CurrentVoiceover) GetNextVoiceover();
    return CurrentVoiceover ? CurrentVoiceover->GetPlaybackDuration() : 0;
}

void RandomVoiceover::OnStarted() {
    if (CurrentVoiceover) CurrentVoiceover->OnStarted();
}

void RandomVoiceover::OnEnded() {
    if (CurrentVoiceover) CurrentVoiceover->OnEnded();
}

}
