#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Downloads::Requests {
class CachedDownloadRequest;
}

namespace Kelto::KeltoNetwork::Hub {

/// The hub's telemetry. While a hub is prepared, shown and closed its parts record values here; the open, tap and
/// close events are built from them, and each close starts the record afresh.
class UserActivity {
public:
    static constexpr const char* Unknown = "Unknown";
    static constexpr const char* NoTap = "NoTap";

    static void AddToHubTelemery(const std::string& key, const std::string& value);
    /// The key must have been recorded.
    static const std::string& GetValueForKey(const std::string& key);
    /// Clears the table first when `clear` is set.
    static void CreativesDisplayed(const std::string& appName, const std::string& creative, bool clear);
    /// Only the latest tap is kept.
    static void CreativesTapped(const std::string& appName, const std::string& creative);
    static void PromptStore(const std::string& campaignToken);
    static void AddHubButtonAppTappedPosition(const std::string& position);
    static std::string GetCurrentSessionInterstitialCount();
    static std::string ListOfInstalledApps();
    /// Without a request, the figures of a file that was already there.
    static void SetCDNAnalytics(const Downloads::Requests::CachedDownloadRequest* request);
    /// The addresses without their resolution and extension; sets "creative_format" from the last one.
    static std::string RemoveCreativeFormat(const std::vector<std::string>& addresses);

    static void OpenHub();
    static void OpenInterstitial();
    static void TapCTAKNHub();
    static void CloseHub();
    static void CloseInterstitial();

private:
    static void AddProperty(const std::string& key);
    static void AddProperties(std::initializer_list<const char*> keys);
    static void SetTappedIcons();
    static void SetTappedIconOwned();
    static void SetNBIconsDisplayed();
    static void SetGamesDisplayed();
    static void SetCreativesDisplayed(bool strip);
    static void SetCreativesTapped(bool strip);
    static void SetHubButtonAppsTappedPosition();
    static void SetCampaignName();
    static void PrepareClose();
    static void SetPlayWhenNoCloseReason();
    static void ClearRecord();
    static void Log(const char* eventName);

    static inline TelemetryParameters m_EventProperties;
    static inline std::vector<std::string> m_CampaignTokens;
    static inline TelemetryParameters m_CreativesTapped;
    static inline TelemetryParameters m_CreativesDisplayed;
    static inline TelemetryParameters m_HubTelemetry;
    static inline std::vector<std::string> m_HubButtonAppsTappedPosition;
    static inline int m_SessionInterstitialCount = 0;
};

}
