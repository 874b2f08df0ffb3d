/*
 * Wraps one clip loaded through the addressable assets and keeps its path, which Unload needs to
 * release it.
 */
#include "framework/audio/AddressableAudioClip.h"

#include "engine/audio/AudioClip.h"
#include "framework/audio/addressables/SyncAddressables.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Audio {

bool AddressableAudioClip::Load(const std::string& path) {
    try {
        _audio = SyncAddressables::LoadAsset<AudioClip>(path);
    } catch (const Error&) {
        Vevazez::LogFormat("AddressableVoiceover", "Voiceover {0} not found", path);
    }
    if (_audio) _path = path;
    return _audio != nullptr;
}

void AddressableAudioClip::Unload() {
    // The pointer is cleared as it is tested, so a second Unload returns here and does not release
    // the asset twice.
    if (!std::exchange(_audio, nullptr)) return;
    SyncAddressables::Release(_path);
    _currentTime = 0;
}

float AddressableAudioClip::GetDuration() const { return _audio ? _audio->GetLength() : 0; }

}
