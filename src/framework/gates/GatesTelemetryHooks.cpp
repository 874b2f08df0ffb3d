/*
 * Hands the telemetry layer two functions before the first scene, through which it reads the sound
 * preferences and sends mail without depending on either.
 */
#include "framework/gates/email/EmailManager.h"
#include "framework/gates/settings/UserPreferences.h"
#include "framework/telemetry/TelemetryHooks.h"

namespace Kelto {

namespace {

using Analytics::TelemetryHooks;
using Settings::Configurations::UserPreferences;

TelemetryHooks::SoundSwitches ReadSoundSwitches() {
    // The values are positional, so their order has to follow that of the members of
    // SoundSwitches.
    return {UserPreferences::IsMusicEnabled(), UserPreferences::IsSoundEffectsEnabled(),
            UserPreferences::IsVoiceoversEnabled()};
}

void SendConsoleEmail(const std::string& recipient, const std::string& subject, const std::string& body) {
    Email::EmailManager::SendEmail(recipient, subject, body, false, std::nullopt, std::nullopt, std::nullopt, false);
}

/// Telemetry sits below the settings and the mail plug-in, so it reads them through its hooks.
void ConnectTelemetry() {
    TelemetryHooks::GetSoundSwitches = &ReadSoundSwitches;
    TelemetryHooks::SendEmail = &SendConsoleEmail;
}

}

REGISTER_HOOK(BEFORE_FIRST_SCENE, ConnectTelemetry);

}
