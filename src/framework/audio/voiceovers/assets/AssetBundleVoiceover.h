#pragma once

#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

#include <optional>

namespace Engine {
class AssetBundle;
}

namespace Kelto::Audio::Voiceovers {

struct AssetBundleSettings;

/// A voice-over whose clip lies in the voice-over bundle of the current language, one file per language shared by
/// every voice-over of the kind. Switching the language unloads that bundle with its clips, and the next request
/// loads the new language's.
class AssetBundleVoiceover : public VoiceoverResource {
public:
    static void Describe(Fields<AssetBundleVoiceover>& fields);

    bool Equals(const VoiceoverResource& other) const override;

    const std::string& GetAudioClipName() const { return _audioClipName; }
    void SetAudioClipName(std::string name) { _audioClipName = std::move(name); }
    std::shared_ptr<AudioClip> GetAudioClip() override;
    void OnStarted() override {}
    /// Lets go of the clip; the bundle stays.
    void OnEnded() override { _audioClip = nullptr; }

    /// Of the localization service's current locale; none without a service.
    static std::optional<std::string> GetActiveLocaleID();
    /// Those of the framework's voice-over settings; none without them.
    static const AssetBundleSettings* GetSettings();
    /// The bundle file of the first of the current locale's fallbacks that has one, in the app's files before the
    /// packaged ones.
    static std::optional<std::string> GetAssetBundlePath(const AssetBundleSettings* settings);
    static bool FileExistsInStreamingAssets(const std::string& uri);
    /// The identifier that an older save file gives a locale: "ES_LA" is "es-419", "PT_BR" is "pt".
    static std::optional<std::string> ConvertLegacyLocaleID(const std::optional<std::string>& id);
    static const std::shared_ptr<AssetBundle>& GetLoadedBundle() { return s_assetBundle; }

private:
    static inline std::shared_ptr<AssetBundle> s_assetBundle;
    static inline std::optional<std::string> s_localeID;

    std::shared_ptr<AudioClip> _audioClip;
    /// The bundle the clip came from: once that is gone, the clip counts as missing.
    std::weak_ptr<AssetBundle> _audioClipBundle;
    std::string _audioClipName;
};

}
