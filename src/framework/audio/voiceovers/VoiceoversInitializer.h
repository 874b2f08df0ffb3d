/*
 * Holds the settings of the voice-over module and declares the step that applies them.
 * InitializeModule uses the audio switch, while AssetBundleVoiceover reads the path parts later,
 * when it looks for a language's bundle.
 */
#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto::Audio::Voiceovers {

/// Where the per-language voice-over bundles lie: "<relativePath><platform>/<baseFileName>.<locale>.<extension>".
struct AssetBundleSettings {
    static void Describe(Fields<AssetBundleSettings>& fields);

    const std::string& GetBaseFileName() const { return _baseFileName; }
    const std::string& GetFileExtension() const { return _fileExtension; }
    const std::string& GetRelativePath() const { return _relativePath; }

    // With these defaults the locale "fr-CA" leads to the file name "voiceovers.fr-ca.bundle". An
    // empty extension drops the last dot as well.
    std::string _baseFileName = "voiceovers";
    std::string _fileExtension = "bundle";
    std::string _relativePath = "Bundles/";
};

class VoiceoversSettings : public ModuleSettings {
public:
    static void Describe(Fields<VoiceoversSettings>& fields);

    const AssetBundleSettings& GetAssetBundleSettings() const { return _assetBundleSettings; }
    bool IsAudioEnabled() const { return _isAudioEnabled; }

private:
    AssetBundleSettings _assetBundleSettings;
    bool _isAudioEnabled = true;
};

/// Creates the voice-over scheduler and switches it on or off.
class VoiceoversInitializer : public ModuleInitializerWith<VoiceoversSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
