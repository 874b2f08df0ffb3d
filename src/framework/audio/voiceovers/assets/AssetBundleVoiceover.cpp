/*
 * Serves clips out of one bundle per language, with s_assetBundle and s_localeID shared by the
 * instances. GetAudioClip first brings that pair in line with the current locale, then opens a
 * bundle if none is loaded, and last takes its own clip from it. GetAssetBundlePath picks the file
 * by going through the fallback locales.
 */
#include "framework/audio/voiceovers/assets/AssetBundleVoiceover.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/audio/voiceovers/VoiceoversInitializer.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/platform/AndroidPlatformService.h"
#include "framework/flow/platform/IApplicationService.h"
#include "framework/foundation/initialization/FrameworkSettings.h"

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(AssetBundleVoiceover, VoiceoverResource);

void AssetBundleVoiceover::Describe(Fields<AssetBundleVoiceover>& fields) {
    fields.Optional("audioClipName", &AssetBundleVoiceover::_audioClipName);
}

bool AssetBundleVoiceover::Equals(const VoiceoverResource& other) const {
    return dynamic_cast<const AssetBundleVoiceover*>(&other) && VoiceoverResource::Equals(other);
}

std::shared_ptr<AudioClip> AssetBundleVoiceover::GetAudioClip() {
    if (_audioClipName.empty()) _audioClipName = GetName();
    if (const std::optional<std::string> locale = GetActiveLocaleID(); locale != s_localeID) {
        // The first request after a switch does this for all instances, whichever one makes it.
        // Their clips go with the bundle.
        if (s_assetBundle) std::exchange(s_assetBundle, nullptr)->Unload(true);
        _audioClip = nullptr;
        s_localeID = locale;
    }
    // When no file is found, s_assetBundle stays null and the next request searches again.
    if (const AssetBundleSettings* settings = GetSettings(); !s_assetBundle && settings)
        if (const std::optional<std::string> path = GetAssetBundlePath(settings))
            s_assetBundle = AssetBundle::LoadFromFile(*path);
    // Another instance may have swapped the bundle since this clip was loaded. The weak pointer
    // then no longer matches and the clip is fetched anew, and it doesn't keep the old bundle
    // alive meanwhile.
    if (_audioClipBundle.lock() != s_assetBundle) _audioClip = nullptr;
    if (s_assetBundle && !_audioClip) {
        _audioClip = s_assetBundle->Load<AudioClip>(_audioClipName);
        _audioClipBundle = s_assetBundle;
    }
    return _audioClip;
}

std::optional<std::string> AssetBundleVoiceover::GetActiveLocaleID() {
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    if (!localization) return std::nullopt;
    const auto& locale = localization->GetLocale();
    return locale ? std::optional(locale->GetID()) : std::nullopt;
}

const AssetBundleSettings* AssetBundleVoiceover::GetSettings() {
    const auto framework = FrameworkSettings::Instance();
    const auto settings = framework ? framework->Get<VoiceoversSettings>() : nullptr;
    // Points into the settings object, so it is valid only as long as that object lives.
    return settings ? &settings->GetAssetBundleSettings() : nullptr;
}

std::optional<std::string> AssetBundleVoiceover::GetAssetBundlePath(const AssetBundleSettings* settings) {
    if (!settings) throw ArgumentNullError("settings");
    const std::string platform = Platforms::PlatformDirectoryResolver::GetPlatformName(DeviceFacts::GetPlatform());
    const std::string persistent = Paths::Combine(DataFolders::GetPersistent(), settings->GetRelativePath(), platform);
    const std::string packaged =
        Paths::Combine(DataFolders::GetStreamingAssets(), settings->GetRelativePath(), platform);
    // Both folders are tried for one locale before the next locale has its turn, so a packaged
    // "fr-CA" file wins over a persistent "fr" file.
    for (const std::string& identifier : GetFallbackLocaleIdentifiers()) {
        if (identifier.empty()) continue;
        // The locale is lowered, so on a case-sensitive file system the bundle's name must carry
        // it in lower case.
        std::string name = settings->GetBaseFileName() + "." + Strings::ToLower(identifier);
        if (!settings->GetFileExtension().empty()) name += "." + settings->GetFileExtension();
        if (const std::string file = Paths::Combine(persistent, name); FileSystem::FileExists(file)) return file;
        if (const std::string file = Paths::Combine(packaged, name); FileExistsInStreamingAssets(file)) return file;
    }
    return std::nullopt;
}

bool AssetBundleVoiceover::FileExistsInStreamingAssets(const std::string& uri) {
    return Platforms::IApplicationService::HasPackagedFile(uri);
}

std::optional<std::string> AssetBundleVoiceover::ConvertLegacyLocaleID(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    // These two come ahead of the general rule, which would turn them into "es-la" and "pt-br". By
    // that rule "en_US" becomes "en-us".
    if (Strings::EqualsIgnoreCase(*id, "ES_LA")) return "es-419";
    if (Strings::EqualsIgnoreCase(*id, "PT_BR")) return "pt";
    return Strings::ToLower(Strings::Replace(*id, "_", "-"));
}

}
