#pragma once

#include "framework/foundation/Kelto.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Kelto::Audio {

/// A voice-over that is loaded by its asset address, and released once it has been played.
class AddressableAudioClip {
public:
    bool Load(const std::string& path);
    void Unload();

    const std::string& GetPath() const { return _path; }
    const std::shared_ptr<AudioClip>& GetAudio() const { return _audio; }
    float GetDuration() const;
    /// For how long it has played.
    float GetCurrentTime() const { return _currentTime; }
    void SetCurrentTime(float seconds) { _currentTime = seconds; }

private:
    std::string _path;
    std::shared_ptr<AudioClip> _audio;
    float _currentTime = 0;
};

}
