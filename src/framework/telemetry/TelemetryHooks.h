#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Flow {
class IConfirmationDialog;
}

namespace Kelto::Analytics {

/// Where the libraries above telemetry plug into it, from a start hook. Whatever is not plugged in reads as its
/// default.
struct TelemetryHooks {
    struct SoundSwitches {
        bool MusicEnabled = true;
        bool SoundEffectsEnabled = true;
        bool VoiceoversEnabled = true;
    };

    struct PlayTime {
        int TotalMinutes = 0;
        int MinutesOfCurrentInstall = 0;
        int ActiveCalendarMonths = 0;
        int Active30DayMonths = 0;
        int DailyPlayTime = 0;
        int SessionsOfCurrentInstall = 0;
        int ActiveDays = 0;
    };

    /// The user's settings.
    static inline Callback<SoundSwitches()> GetSoundSwitches;

    /// Once at launch, before the record is first read: load it and count this session.
    static inline Event<> PlayTimeDue;
    static inline Callback<PlayTime()> GetPlayTime;

    /// How often the app has been installed on this device; none until the cross-promotion network is ready.
    static inline Callback<std::optional<int>()> GetInstallCount;
    /// After the launch events, for the cross-promotion network to add its user properties and events.
    static inline Event<> LaunchEventsLogged;

    static inline Callback<std::shared_ptr<IConfirmationDialog>()> CreateQuitDialog;

    /// The console's mail, as plain text.
    static inline Callback<void(const std::string& recipient, const std::string& subject, const std::string& body)>
        SendEmail;
    /// A console button took the tap, so the game must not: the touch manager cancels every finger.
    static inline Event<> TouchCancelRequested;
};

}
