/*
 * Pairs a description of one ad event with the static class that builds, logs and counts. A caller
 * fills an AdTelemetryData and hands it to Log, or to GetTelemetryEvent and then LogEvent. The
 * counters are shared by the whole program and independent of the events, so logging an event does
 * not count an ad.
 */
#pragma once

#include "framework/ads/configurations/AdConfig.h"
#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Advertising {

/// What one ad event is about.
class AdTelemetryData {
public:
    // Replaces an empty event or service name, so those parts of a dotted event name are not
    // blank.
    static constexpr const char* UNKNOWN_CODE = "UNKNOWN";

    AdTelemetryData(const std::string& eventName, const AdConfig::AdEntry& entry, const std::string& serviceName,
                    bool includeMediationData, const std::string& duration = {});

    const std::string& GetEventName() const { return m_EventName; }
    const AdConfig::AdEntry& GetAdEntry() const { return m_AdEntry; }
    const std::string& GetServiceName() const { return m_ServiceName; }
    const std::string& GetAdDuration() const { return m_AdDuration; }
    bool GetIncludeMediationData() const { return m_IncludeMediationData; }

private:
    std::string m_EventName;
    // Held as a copy, so the data stays valid when the caller's entry changes or goes away.
    AdConfig::AdEntry m_AdEntry;
    std::string m_ServiceName;
    bool m_IncludeMediationData;
    std::string m_AdDuration;
};

/// Builds every ad event, and keeps the counts of watched ads by kind.
class AdvertisementTelemetry {
public:
    static constexpr const char* AD_PROMPT = "ADPROMPT";

    static Analytics::TelemetryEvent GetTelemetryEvent(const AdTelemetryData& data);
    // An empty optional logs nothing.
    static void LogEvent(const std::optional<Analytics::TelemetryEvent>& telemetryEvent);
    /// Builds and logs, with extra parameters after the usual ones.
    static void Log(const AdTelemetryData& data, const Analytics::TelemetryParameters& extra = {});
    /// Counts one displayed ad.
    static void SaveAdCount(AdType kind);
    // Call it before the first SaveAdCount: with 12 stored and nothing loaded, that call would
    // count from 0 and save 1 over the 12.
    static void LoadAdWatchedCount();

    static int GetInterstitialsWatched() { return m_InterWatched; }
    static int GetVideosWatched() { return m_VideoWatched; }
    static int GetRewardsWatched() { return m_RewardWatched; }
    static int GetHubButtonsWatched() { return m_HubButtonWatched; }

private:
    static inline int m_RewardWatched = 0;
    static inline int m_InterWatched = 0;
    static inline int m_VideoWatched = 0;
    static inline int m_HubButtonWatched = 0;
};

}
