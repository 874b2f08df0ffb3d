// How AudioManager finds clips by path.

#include "engine/resources/Resources.h"
#include "framework/audio/AddressableAudioClip.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

namespace Kelto::Audio {

namespace {

/// The path in the folder of the current locale, then in those of its fallbacks.
std::vector<std::string> ListLocalizedPaths(std::string_view folder, std::string_view path) {
    std::vector<std::string> paths;
    // The folder must bring its own closing slash, as none is put before the locale: "VO/", "de"
    // and "intro" give "VO/de/intro". Empty identifiers are skipped, since they would leave an
    // empty folder name.
    for (const std::string& locale : Voiceovers::VoiceoverResource::GetFallbackLocaleIdentifiers())
        if (!locale.empty()) paths.push_back(fmt::format("{}{}/{}", folder, locale, path));
    return paths;
}

// The first path that loads wins, so a localized clip comes before the one in the plain folder.
// The result is null when nothing loads.
AudioManager::Clip FindClip(std::string_view folder, std::string_view path, bool isLocalized) {
    if (isLocalized)
        for (const std::string& localized : ListLocalizedPaths(folder, path))
            if (auto clip = Resources::Load<AudioClip>(localized)) return clip;
    const auto clip = Resources::Load<AudioClip>(std::string(folder).append(path));
    // The last try is the path as given, for clips outside the default folder.
    return clip ? clip : Resources::Load<AudioClip>(path);
}

}

AudioManager::Clip AudioManager::FindMusic(std::string_view path) { return FindClip(DefaultMusicPath, path, false); }

AudioManager::Clip AudioManager::FindSFX(std::string_view path) { return FindClip(DefaultSFXPath, path, false); }

AudioManager::Clip AudioManager::LoadSFXClip(std::string_view path, bool isLocalized) {
    return FindClip(DefaultSFXPath, path, isLocalized);
}

AudioManager::Clip AudioManager::FindVO(std::string_view path, bool isLocalized) {
    return FindClip(DefaultVOPath, path, isLocalized);
}

// Tries the paths in the same order as FindClip, but on one object whose Load is repeated until it
// succeeds. The object is returned even if no address loads, so callers have to check GetAudio.
std::shared_ptr<AddressableAudioClip> AudioManager::FindAddressableVO(std::string_view path, bool isLocalized) {
    auto addresses =
        isLocalized ? ListLocalizedPaths(DefaultVOPath, path) : std::vector{DefaultVOPath + std::string(path)};
    addresses.emplace_back(path);
    auto clip = std::make_shared<AddressableAudioClip>();
    for (const std::string& address : addresses)
        if (clip->Load(address)) break;
    return clip;
}

}
