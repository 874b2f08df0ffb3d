/*
 * Plays every second sample of the interleaved sound one block late, so that two equal channels
 * come to differ. The component only adds the filter to the source beside it and takes it away
 * again; the filter keeps the held samples, and an atomic flag switches it.
 */
#include "framework/audio/extras/SimulatedStereoAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflection/Fields.h"

namespace Kelto::Audio {

REGISTER_TYPE(SimulatedStereoAudio, Component);

void SimulatedStereoAudio::Describe(Fields<SimulatedStereoAudio>& fields) {
    fields.Optional("isEnabled", &SimulatedStereoAudio::_isEnabled);
}

void SimulatedStereoAudio::WhenEnabled() {
    _filter->IsEnabled = _isEnabled;
    if (const auto source = GetComponent<AudioSource>()) source->AddFilter(_filter);
}

void SimulatedStereoAudio::WhenDisabled() {
    if (const auto source = GetComponent<AudioSource>()) source->RemoveFilter(_filter);
}

// With room for the longest block, the audio thread never allocates.
SimulatedStereoAudio::Filter::Filter() { _buffer.reserve(2 * AudioMixer::MAX_BLOCK_FRAMES); }

void SimulatedStereoAudio::Filter::Process(std::span<float> samples, int /*channels*/) {
    if (!IsEnabled) return;
    // The first block, and one of another length, has no partner to swap with: it is stored whole
    // and goes out unchanged.
    if (samples.size() != _buffer.size()) return _buffer.assign(samples.begin(), samples.end());
    // Each swap plays the held sample and holds the new one: with {a, b} stored and {c, d}
    // arriving, {c, b} goes out and d waits for the next block.
    for (size_t i = 1; i < samples.size(); i += 2)
        std::swap(samples[i], _buffer[i]);
}

}
