/*
 * Declares the calls for location data, music and effects, and leaves their behaviour to the
 * implementing class. Looping effects are stopped by tag, single effects by their clip.
 */
#pragma once

#include "framework/foundation/Kelto.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
// A declaration is enough, since a shared_ptr may name an incomplete type.
class AudioClip;
}

namespace Kelto::Audio {

/// The sound of a title that is laid out in locations, each with its `LocationAudioData`.
class IAudioService {
public:
    using Clip = std::shared_ptr<AudioClip>;

    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IAudioService() = default;

    virtual void LoadLocationAudioData(const std::string& locationID) = 0;
    virtual void StageLoaded() = 0;
    // The tag given here is what StopLoopingSFX takes to name the effect.
    virtual void PlayLoopingSFX(const std::string& sfxTag, const Clip& beginClip, const Clip& loopClip,
                                const Clip& endClip, float volume, bool fadeIn) = 0;
    virtual void PlayMusic(const Clip& audioClip, bool crossFade) = 0;
    virtual void PlayMusic(const Clip& audioClip, bool crossFade, float volume, bool playOneShot, int timeSamples) = 0;
    virtual void PlayRandomSFX(const std::vector<Clip>& clips, int maxClipCount) = 0;
    virtual void PlaySFX(const Clip& clip) = 0;
    virtual void StopSFX(const Clip& clip) = 0;
    virtual void StopLoopingSFX(const std::string& sfxTag, bool fadeOut) = 0;
    virtual void StopMusic(bool fadeOut) = 0;
};

}
