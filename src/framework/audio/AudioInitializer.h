/*
 * Declares the audio switches read from configuration and the initializer that applies them to the
 * audio manager.
 */
#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto::Audio {

class AudioSettings : public ModuleSettings {
public:
    static void Describe(Fields<AudioSettings>& fields);

    bool IsMusicEnabled() const { return _isMusicEnabled; }
    bool IsSoundEffectsEnabled() const { return _isSoundEffectsEnabled; }
    bool IsVoiceoversEnabled() const { return _isVoiceoversEnabled; }
    bool IsVoiceoverLocalized() const { return _isVoiceoverLocalized; }
    bool IsVoiceOverAddressable() const { return _isVoiceOverAddressable; }

private:
    // The fields are described as optional, so these values matter when a configuration leaves one
    // out. They match the state of a new AudioManager except for localized voice-over, which is on
    // here and off there.
    bool _isMusicEnabled = true;
    bool _isSoundEffectsEnabled = true;
    bool _isVoiceoversEnabled = true;
    bool _isVoiceoverLocalized = true;
    bool _isVoiceOverAddressable = false;
};

/// Creates the audio manager, sets its switches and ties it to the global pause.
class AudioInitializer : public ModuleInitializerWith<AudioSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
