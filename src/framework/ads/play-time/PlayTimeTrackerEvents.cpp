/*
 * Keeps a stored record of play time, active days, active months and sessions, and publishes its
 * counters as telemetry user properties. `Initialize` loads the record and then runs three date
 * checks. The day check has to come first, because it sets the current date and the last launch
 * time that the later checks read. Publishing a value through `SetUserProperty` also writes the
 * whole record back as JSON, so storage follows each published change. Later calls of
 * `UpdatePlayTimeTelemetry` add one period at a time to that same record.
 */
#include "framework/ads/play-time/PlayTimeTrackerEvents.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Advertising {

namespace {

using Saving::SaveManager;
using Saving::UserDataManager;

// Both `ToJson` and `FromJson` walk this table, so a member left out would be neither written nor
// read. The names are keys in records already stored: after a rename, the old value is no longer
// found and the member keeps what it had.
constexpr std::array<std::pair<const char*, int PlayTimeTracking::*>, 7> RecordMembers{{
    {"TotalPlaytime", &PlayTimeTracking::TotalPlaytime},
    {"TotalPlaytimeCurrentInstall", &PlayTimeTracking::TotalPlaytimeCurrentInstall},
    {"DailyPlayTime", &PlayTimeTracking::DailyPlayTime},
    {"ActiveDays", &PlayTimeTracking::ActiveDays},
    {"ActiveCalendarMonths", &PlayTimeTracking::ActiveCalendarMonths},
    {"Active30DayMonths", &PlayTimeTracking::Active30DayMonths},
    {"SessionsCurrentInstall", &PlayTimeTracking::SessionsCurrentInstall},
}};

// Indexed by the number of a `UserPropertyKeys` value, so the order must match that enum:
// `TOTAL_NB_ACTIVE_DAYS` is 4 and picks the fifth name.
constexpr std::array UserPropertyNames{"TOTAL_PLAYTIME_MIN",
                                       "TOTAL_PLAYTIME_MIN_CURRENT_INSTALL",
                                       "DAILY_PLAYTIME",
                                       "TOTAL_NB_SESSIONS_CURRENT_INSTALL",
                                       "TOTAL_NB_ACTIVE_DAYS",
                                       "TOTAL_PLAYTIME_CALENDAR_MONTHS",
                                       "TOTAL_PLAYTIME_30DAY_MONTHS"};

DateTime Today() { return Clock::LocalNow().GetDate(); }

std::string DateText(DateTime date) { return date.ToString("MM/dd/yyyy HH:mm:ss"); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Counts from 1: 1 January is 0 days after the start of the year and gives 1, and 1 February gives
// 32.
int DayOfYear(DateTime date) {
    return static_cast<int>((date.GetDate() - DateTime(date.GetYear(), 1, 1)).GetTotalDays()) + 1;
}

}

std::string PlayTimeTracking::ToJson() const {
    Hashtable table;
    for (const auto& [name, member] : RecordMembers)
        table[name] = this->*member;
    return KeltoJson::JSONEncode(JsonValue(std::move(table)));
}

void PlayTimeTracking::FromJson(const std::string& json) {
    const JsonValue value = KeltoJson::JSONDecode(json);
    const Hashtable* table = value.AsTable();
    // Text that does not decode to a table leaves the record as it was.
    if (!table) return;
    for (const auto& [name, member] : RecordMembers)
        this->*member = GetValue(*table, name, this->*member);
}

void PlayTimeTrackerEvents::Initialize() {
    s_playTimeTracking = std::make_unique<PlayTimeTracking>();
    const auto save = SaveManager::Instance();
    save->AddCloudKey(PlayTimeTrackingTelemetryKey, false);
    const std::string fallback = s_playTimeTracking->ToJson();

    const std::string old = save->Load(PlayTimeTrackingTelemetryKey, std::string());
    std::string stored = UserDataManager::LoadString(PlayTimeTrackingTelemetryKey);
    // An empty entry in the user data means that the record may still lie under the same key in
    // the save store. It is then moved across and the old copy removed, so later launches read it
    // from the user data.
    if (stored.empty()) {
        UserDataManager::SaveString(PlayTimeTrackingTelemetryKey, old);
        save->Remove(PlayTimeTrackingTelemetryKey);
        stored = old;
    }
    // With no record in either place, the counters are seeded from the separate keys of the save
    // store. A counter without a key starts at 1 for days and sessions and at 0 for play time.
    if (stored.empty()) {
        s_playTimeTracking->FromJson(fallback);
        s_playTimeTracking->ActiveDays = save->Load("ActiveDays", 1);
        s_playTimeTracking->TotalPlaytime = save->Load("TotalPlayTime", 0);
        s_playTimeTracking->TotalPlaytimeCurrentInstall = save->Load("TotalPlayTimeCurrentInstall", 0);
        s_playTimeTracking->SessionsCurrentInstall = save->Load("SessionsCurrentInstall", 1);
    } else {
        s_playTimeTracking->FromJson(stored);
    }

    ValidateActiveDays();
    ValidateActiveCalendarMonths();
    ValidateActive30DayMonths();
    // A first launch restarts only the two counters of the current install, and the totals loaded
    // above stay. On a later launch the session count goes up by one, say from 5 to 6.
    if (save->IsFirstLaunch())
        ResetCurrentInstallValues();
    else
        UpdateSession();
}

void PlayTimeTrackerEvents::ValidateActiveDays() {
    PlayTimeTracking& record = *s_playTimeTracking;
    s_currentDate = Today();
    // Read before today's date is saved under the same key further down; the other way round, the
    // last launch would always look like today.
    s_savedLastLaunch = SaveManager::Instance()->Load(LastLaunchDateKey, std::string());
    s_lastLaunchTime = {};
    // A missing or unreadable date leaves `s_lastLaunchTime` at its default, which the calendar
    // month check takes as no earlier launch.
    if (const auto last = DateTime::TryParse(s_savedLastLaunch)) {
        s_lastLaunchTime = *last;
        // Counts days with a launch, not days gone by: a last launch on the 3rd and one now on the
        // 7th add 1, and a second launch on the 7th adds nothing.
        if (last->GetDate() != s_currentDate) ++record.ActiveDays;
    }
    SaveManager::Instance()->Save(LastLaunchDateKey, DateText(s_currentDate), true);
    // A loaded record may hold 0 or less; the floor of 1 also keeps the divisor in
    // `GetDailyPlaytime` positive.
    record.ActiveDays = std::max(record.ActiveDays, 1);
    SetUserProperty(UserPropertyKeys::TOTAL_NB_ACTIVE_DAYS, record.ActiveDays);
    SetUserProperty(UserPropertyKeys::DAILY_PLAYTIME, GetDailyPlaytime());
}

void PlayTimeTrackerEvents::ValidateActiveCalendarMonths() {
    PlayTimeTracking& record = *s_playTimeTracking;
    // The year is compared as well, so March of one year and March of the next count as different
    // months. A gap of several months still adds only 1.
    if (s_lastLaunchTime != DateTime() && (s_lastLaunchTime.GetMonth() != s_currentDate.GetMonth() ||
                                           s_lastLaunchTime.GetYear() != s_currentDate.GetYear()))
        ++record.ActiveCalendarMonths;
    record.ActiveCalendarMonths = std::max(record.ActiveCalendarMonths, 1);
    SetUserProperty(UserPropertyKeys::TOTAL_PLAYTIME_CALENDAR_MONTHS, record.ActiveCalendarMonths);
}

void PlayTimeTrackerEvents::ValidateActive30DayMonths() {
    PlayTimeTracking& record = *s_playTimeTracking;
    const auto save = SaveManager::Instance();
    const auto start = DateTime::TryParse(save->Load(Last30DayPeriodStartKey, std::string()));
    bool isNewPeriod = false;
    if (!start) {
        save->Save(Last30DayPeriodStartKey, DateText(s_currentDate), true);
    } else {
        s_last30DayPeriodStartTime = *start;
        const int years = s_currentDate.GetYear() - start->GetYear();
        // Days of the year are compared directly within one year; across a new year, the length of
        // the starting year is added. From 20 December 2023 (day 354) to 20 January 2024 (day 20)
        // that is 20 + 365 - 354 = 31, a new period, while 19 January gives 30 and is not.
        if (years == 0)
            isNewPeriod = DayOfYear(s_currentDate) - DayOfYear(*start) > 30;
        else if (years == 1)
            isNewPeriod =
                DayOfYear(s_currentDate) + (IsLeapYear(start->GetYear()) ? 366 : 365) - DayOfYear(*start) > 30;
        else
            isNewPeriod = true;
    }
    if (isNewPeriod) {
        ++record.Active30DayMonths;
        // The next period starts today rather than 30 days after the old start, so a gap of 90
        // days adds a single period.
        save->Save(Last30DayPeriodStartKey, DateText(s_currentDate), true);
    }
    record.Active30DayMonths = std::max(record.Active30DayMonths, 1);
    SetUserProperty(UserPropertyKeys::TOTAL_PLAYTIME_30DAY_MONTHS, record.Active30DayMonths);
}

void PlayTimeTrackerEvents::ResetCurrentInstallValues() {
    s_playTimeTracking->TotalPlaytimeCurrentInstall = 0;
    s_playTimeTracking->SessionsCurrentInstall = 1;
    SetUserProperty(UserPropertyKeys::TOTAL_PLAYTIME_MIN_CURRENT_INSTALL, 0);
    SetUserProperty(UserPropertyKeys::TOTAL_NB_SESSIONS_CURRENT_INSTALL, 1);
}

void PlayTimeTrackerEvents::UpdateSession() {
    ++s_playTimeTracking->SessionsCurrentInstall;
    SetUserProperty(UserPropertyKeys::TOTAL_NB_SESSIONS_CURRENT_INSTALL, s_playTimeTracking->SessionsCurrentInstall);
}

void PlayTimeTrackerEvents::UpdatePlayTimeTelemetry() {
    if (!s_playTimeTracking) {
        Log::Error("PlayTimeTracking not initialized from Initialization.Launch");
        return;
    }
    PlayTimeTracking& record = *s_playTimeTracking;
    ++record.TotalPlaytime;
    ++record.TotalPlaytimeCurrentInstall;
    SetUserProperty(UserPropertyKeys::TOTAL_PLAYTIME_MIN, record.TotalPlaytime);
    SetUserProperty(UserPropertyKeys::TOTAL_PLAYTIME_MIN_CURRENT_INSTALL, record.TotalPlaytimeCurrentInstall);
    SetUserProperty(UserPropertyKeys::DAILY_PLAYTIME, GetDailyPlaytime());
}

int PlayTimeTrackerEvents::GetDailyPlaytime() {
    const PlayTimeTracking& record = *s_playTimeTracking;
    // Whole-number division drops the remainder: a total of 50 over 3 active days gives 16.
    return record.ActiveDays == 0 ? 0 : record.TotalPlaytime / record.ActiveDays;
}

void PlayTimeTrackerEvents::SetUserProperty(UserPropertyKeys key, int value) {
    KeltoTelemetry::SetUserProperty(UserPropertyNames[static_cast<std::size_t>(key)], Strings::ToText(value));
    SavePlayTimeTelemetry();
}

void PlayTimeTrackerEvents::SavePlayTimeTelemetry() {
    UserDataManager::SaveString(PlayTimeTrackingTelemetryKey, s_playTimeTracking->ToJson());
}

}
