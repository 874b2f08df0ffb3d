#pragma once

#include "engine/core/Ref.h"
#include "framework/foundation/Kelto.h"

#include <string>
#include <vector>

namespace Engine {
class AudioSource;
}

namespace Kelto::Audio {

/// A continuous effect: an optional begin part, the loop, and an optional end part that plays when it is stopped.
struct LoopingSFX {
    std::string Tag;
    Ref<AudioSource> BeginAudioSource;
    Ref<AudioSource> LoopAudioSource;
    Ref<AudioSource> EndAudioSource;
    float Volume = 1;

    void Play() const;
    /// Goes on to the end part.
    void Stop() const;
    /// Falls silent without the end part.
    void Kill() const;
    void Pause() const;
    void Resume() const;
    void Mute() const { SetSourceVolumes(0); }
    void RestoreVolume() const { SetSourceVolumes(Volume); }

    bool IsPaused() const;
    /// Those of the three that exist.
    std::vector<Ref<AudioSource>> GetSources() const;

private:
    void SetSourceVolumes(float volume) const;
};

}
