#pragma once

#include "engine/core/DateTime.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Advertising {

/// How much the child plays, kept in the user-data store so that it outlasts a reinstallation.
class PlayTimeTracking {
public:
    int TotalPlaytime = 0;
    int TotalPlaytimeCurrentInstall = 0;
    /// Stored, never written.
    int DailyPlayTime = 0;
    int ActiveDays = 1;
    int ActiveCalendarMonths = 1;
    int Active30DayMonths = 1;
    int SessionsCurrentInstall = 1;

    std::string ToJson() const;
    /// A member that the text lacks keeps its value.
    void FromJson(const std::string& json);
};

/// Loads the record at launch, counts days, months and sessions, and publishes every value as a user property.
class PlayTimeTrackerEvents {
public:
    static constexpr const char* PlayTimeTrackingTelemetryKey = "PlayTimeTrackingTelemetry";
    static constexpr const char* LastLaunchDateKey = "LastLaunchDateTracker";
    static constexpr const char* Last30DayPeriodStartKey = "Last30DayPeriodStartTracker";

    enum class UserPropertyKeys {
        TOTAL_PLAYTIME_MIN,
        TOTAL_PLAYTIME_MIN_CURRENT_INSTALL,
        DAILY_PLAYTIME,
        TOTAL_NB_SESSIONS_CURRENT_INSTALL,
        TOTAL_NB_ACTIVE_DAYS,
        TOTAL_PLAYTIME_CALENDAR_MONTHS,
        TOTAL_PLAYTIME_30DAY_MONTHS
    };
    enum class OldSaveKeys {
        TotalPlayTime,
        TotalPlayTimeCurrentInstall,
        SessionsCurrentInstall,
        LastLaunchDateTracker,
        ActiveDays
    };

    static void Initialize();
    /// Adds one period of play.
    static void UpdatePlayTimeTelemetry();
    /// None before `Initialize`.
    static const PlayTimeTracking* GetPlayTimeTracking() { return s_playTimeTracking.get(); }
    /// Minutes of play, 0 before `Initialize`.
    static int GetTotalPlaytime() { return s_playTimeTracking ? s_playTimeTracking->TotalPlaytime : 0; }

private:
    static void ValidateActiveDays();
    static void ValidateActiveCalendarMonths();
    static void ValidateActive30DayMonths();
    static void ResetCurrentInstallValues();
    static void UpdateSession();
    static void SetUserProperty(UserPropertyKeys key, int value);
    static int GetDailyPlaytime();
    static void SavePlayTimeTelemetry();

    static inline std::unique_ptr<PlayTimeTracking> s_playTimeTracking;
    static inline DateTime s_currentDate;
    static inline std::string s_savedLastLaunch;
    static inline DateTime s_lastLaunchTime;
    static inline DateTime s_last30DayPeriodStartTime;
};

}
