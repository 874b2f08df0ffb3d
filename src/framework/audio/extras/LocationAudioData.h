/*
 * Holds the clips and the music volume of a location as data that other code can only read; the
 * members are filled through the fields that Describe lists.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Audio {

/// The music and the ambience of one location.
class LocationAudioData : public Asset {
public:
    static void Describe(Fields<LocationAudioData>& fields);

    // The clip getters return references to members, so copy the pointer to keep a clip beyond the
    // asset's life. It is null when no clip was set.
    const std::shared_ptr<AudioClip>& GetGameMusicIntro() const { return _gameMusicIntro; }
    const std::shared_ptr<AudioClip>& GetGameMusicLoop() const { return _gameMusicLoop; }
    float GetGameMusicVolume() const { return _gameMusicVolume; }
    const std::shared_ptr<AudioClip>& GetAmbienceIntro() const { return _ambienceIntro; }
    const std::shared_ptr<AudioClip>& GetAmbienceLoop() const { return _ambienceLoop; }
    const std::shared_ptr<AudioClip>& GetAmbienceEnd() const { return _ambienceEnd; }

private:
    std::shared_ptr<AudioClip> _gameMusicIntro;
    std::shared_ptr<AudioClip> _gameMusicLoop;
    // Starts at 1, while the clips start as null.
    float _gameMusicVolume = 1;
    std::shared_ptr<AudioClip> _ambienceIntro;
    std::shared_ptr<AudioClip> _ambienceLoop;
    std::shared_ptr<AudioClip> _ambienceEnd;
};

}
