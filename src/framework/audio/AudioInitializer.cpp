/*
 * Carries the configured audio switches over to the audio manager, then adds the pause handler to
 * the manager's object and reports success. The module counts as initialized as soon as a manager
 * exists, whoever created it.
 */
#include "framework/audio/AudioInitializer.h"

#include "engine/reflection/Fields.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioManagerPauseHandler.h"

namespace Kelto::Audio {

REGISTER_TYPE(AudioSettings, ModuleSettings);
REGISTER_TYPE(AudioInitializer, ModuleInitializer);

void AudioSettings::Describe(Fields<AudioSettings>& fields) {
    fields.Optional("isMusicEnabled", &AudioSettings::_isMusicEnabled);
    fields.Optional("isSoundEffectsEnabled", &AudioSettings::_isSoundEffectsEnabled);
    fields.Optional("isVoiceoversEnabled", &AudioSettings::_isVoiceoversEnabled);
    fields.Optional("isVoiceoverLocalized", &AudioSettings::_isVoiceoverLocalized);
    fields.Optional("isVoiceOverAddressable", &AudioSettings::_isVoiceOverAddressable);
}

void AudioInitializer::InitializeModule() {
    const AudioSettings& settings = *GetSettings();
    const auto manager = AudioManager::Instance();
    // The settings say "enabled" and the manager says "muted", hence the negation: an enabled flag
    // of true becomes MuteMusic(false), which changes nothing on a manager that is not muted.
    manager->MuteMusic(!settings.IsMusicEnabled());
    manager->MuteSFX(!settings.IsSoundEffectsEnabled());
    manager->EnableVO(settings.IsVoiceoversEnabled());
    manager->SetUseLocalizedVO(settings.IsVoiceoverLocalized());
    manager->SetUseAddressableVO(settings.IsVoiceOverAddressable());
    manager->GetObject().AddComponent<AudioManagerPauseHandler>();
    OnSuccess();
}

bool AudioInitializer::IsModuleInitialized() const { return !AudioManager::IsInstanceNull(); }

}
