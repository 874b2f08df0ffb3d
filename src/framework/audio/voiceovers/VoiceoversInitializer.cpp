/*
 * Registers the two types, binds the settings' fields to their names and, when the module starts,
 * passes the audio switch to VoiceoverManager.
 */
#include "framework/audio/voiceovers/VoiceoversInitializer.h"

#include "framework/audio/voiceovers/VoiceoverManager.h"

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(VoiceoversSettings, ModuleSettings);
REGISTER_TYPE(VoiceoversInitializer, ModuleInitializer);

void AssetBundleSettings::Describe(Fields<AssetBundleSettings>& fields) {
    fields.Optional("baseFileName", &AssetBundleSettings::_baseFileName);
    fields.Optional("fileExtension", &AssetBundleSettings::_fileExtension);
    fields.Optional("relativePath", &AssetBundleSettings::_relativePath);
}

void VoiceoversSettings::Describe(Fields<VoiceoversSettings>& fields) {
    fields.Optional("assetBundleSettings", &VoiceoversSettings::_assetBundleSettings);
    fields.Optional("isAudioEnabled", &VoiceoversSettings::_isAudioEnabled);
}

void VoiceoversInitializer::InitializeModule() {
    VoiceoverManager::Instance()->SetEnabled(GetSettings()->IsAudioEnabled());
    // Reported after the switch is set, so whatever reacts to success finds the manager in its
    // configured state.
    OnSuccess();
}

// The manager's existence is the test, so a module with audio switched off counts as initialized
// too.
bool VoiceoversInitializer::IsModuleInitialized() const { return !VoiceoverManager::IsInstanceNull(); }

}
