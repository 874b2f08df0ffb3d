/*
 * Records the mixer's output and measures its loudness and pitch, and builds clips to play into
 * it. Tones and pitch measurement share PhaseAt, so both use the same sample clock.
 */
#include "support/SoundRecorder.h"

#include "engine/audio/AudioMixer.h"

#include <complex>
#include <numbers>

namespace Testing {

using namespace Engine;

namespace {

double PhaseAt(double hertz, size_t sample) {
    return 2 * std::numbers::pi * hertz * static_cast<double>(sample) / AudioMixer::SAMPLE_RATE;
}

// Rounds, since a float product just under a whole number would otherwise lose a sample.
int ToSampleCount(float seconds) { return static_cast<int>(std::lround(seconds * AudioMixer::SAMPLE_RATE)); }

}

SoundRecorder::SoundRecorder() { AudioMixer::SetListener({this, &SoundRecorder::Append}); }

void SoundRecorder::Clear() {
    Left.clear();
    Right.clear();
}

float SoundRecorder::GetPeak(float seconds) const {
    float peak = 0;
    for (const float sample : GetLast(seconds))
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// Correlates the samples with one turning phase. A sine of amplitude 0.2 over whole periods in 800
// samples sums to 80 in size, and 2 * 80 / 800 gives 0.2 again. Needs at least one recorded
// sample.
float SoundRecorder::GetLevel(float hertz, float seconds) const {
    const std::span<const float> samples = GetLast(seconds);
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); ++i)
        sum += std::polar(1.0, PhaseAt(hertz, i)) * static_cast<double>(samples[i]);
    return static_cast<float>(2 * std::abs(sum) / static_cast<double>(samples.size()));
}

// Samples come in left and right pairs, so their count must be even.
void SoundRecorder::Append(std::span<const float> samples) {
    for (size_t i = 0; i < samples.size(); i += 2) {
        Left.push_back(samples[i]);
        Right.push_back(samples[i + 1]);
    }
}

// A shorter recording is given whole. The span is valid until Left next changes.
std::span<const float> SoundRecorder::GetLast(float seconds) const {
    return std::span(Left).last(std::min<size_t>(Left.size(), ToSampleCount(seconds)));
}

// Calls sampleAt twice for each index, once per channel, so it should depend on the index alone.
std::shared_ptr<AudioClip> MakeClip(int samples, const std::function<float(int)>& sampleAt) {
    std::vector<AudioFrame> frames;
    frames.reserve(samples);
    for (int i = 0; i < samples; ++i)
        frames.push_back({sampleAt(i), sampleAt(i)});
    return std::make_shared<AudioClip>(std::move(frames), AudioMixer::SAMPLE_RATE);
}

std::shared_ptr<AudioClip> MakeTone(float hertz, float seconds, float amplitude) {
    auto clip = MakeClip(ToSampleCount(seconds),
                         [&](int i) { return amplitude * static_cast<float>(std::sin(PhaseAt(hertz, i))); });
    clip->SetName(fmt::format("{} Hz", hertz));
    return clip;
}

}
