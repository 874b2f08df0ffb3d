#pragma once

#include "engine/core/Callback.h"

#include <memory>
#include <span>

namespace Engine {

struct AudioTrack;

/// Sums all sources into the sound device. What a frame does to them is heard together, from the frame's end.
/// Without a device the frames drive the mixer, so positions and the clock advance all the same.
class AudioMixer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int MAX_BLOCK_FRAMES = 1024;

    /// The listener's volume, from 0 to 1, by which the whole mix is scaled: 1 until it is set.
    static float GetMasterVolume();
    static void SetMasterVolume(float volume);

    /// The audio clock: the seconds of sound mixed so far.
    static double GetTime();

    /// Moves the mixing to the audio thread, as the engine does at its start unless it is headless.
    /// False, after a warning, when there is no sound device.
    static bool OpenDevice();

    /// Gets the interleaved stereo output for as long as there is no device.
    static void SetListener(Callback<void(std::span<const float>)> listener);

    /// A new track, which is mixed until its last holder has let go of it and it has fallen silent.
    static std::shared_ptr<AudioTrack> AddTrack();
};

}
