#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/telemetry/TelemetryEvent.h"

namespace Engine {
class HttpRequest;
}

namespace Kelto::KeltoNetwork {

class KeltoNetworkTracking;

/// Where a player comes from and what a player spends, as the campaign tokens name them.
class PlayerDefinition {
public:
    /// The store country's tier, "TROW" for any country that no tier lists.
    static std::string CountryTierByLocale();
    static std::string CountryTierOf(const std::string& countryCode);
};

class RevenueDefinition {
public:
    enum class Type { P00 = 0, P01 = 1, P10 = 2, P20 = 3, P30 = 4 };

    struct Category {
        float Minimum;
        float Maximum;
        Type Tier;
    };

    static const std::vector<Category>& GetCategories();
    /// "P00" for an amount that falls between the categories.
    static std::string GetPlayerSpendingTier(float amount);
};

/// The launch telemetry of the network: install, launch and resume events and the device's user properties.
class KeltoNetworkTelemetry {
public:
    static constexpr const char* FirstInstallKey = "KeltoNetworkFirstInstall";
    static constexpr const char* FirstLaunchDateKey = "KeltoNetworkFirstLaunchDate";
    static constexpr const char* AttributionTokenSentKey = "AttributionTokenSent";
    static constexpr const char* LegacyStoreExposedKey = "TOTAL_NB_STORE_EXPOSED";

    /// Today on the validated clock, as "yyyy-MM-dd".
    static std::string Today();

    /// The per-launch update of the counts and dates. The caller saves the record.
    static void LoadTelemetryData(KeltoNetworkTracking& record);
    /// "FirstInstall" or "Reinstall", on the first launch of an install only.
    static void LogInstall(KeltoNetworkTracking& record);
    static void Launch(KeltoNetworkTracking& record);
    static void SetStoreExposed(KeltoNetworkTracking& record);
    static void SetConnectionStatus(TelemetryParameters& parameters);
    static void SetHardwareInfoProperties();
    static bool IsInternalDevice();
    /// The saved first-launch date; saved as today when there is none.
    static std::string GetInitialLaunchDate();
    static bool IsFirstInstall() { return m_IsFirstInstall; }

    /// Hands the store's search-ads token to the network's API, once per install; a failure waits for the next token.
    static void PostAttributionTokenEvent(const std::string& token);
    static std::string GetAttributionUrl();
    static bool IsPostingAttribution() { return s_AttributionRequest != nullptr; }

    /// The install and uninstall values of one of the maker's apps, kept up to date from what is installed now.
    static void UpdateAppInstallationStatus(const std::string& appCode, bool isInstalled);

private:
    static void OnRequestCompleted(HttpRequest& request);

    static inline bool m_IsFirstInstall = false;
    static inline std::shared_ptr<HttpRequest> s_AttributionRequest;
};

/// Logs "ResumeLaunch" when the app comes back after an hour or more in the background.
class ResumeLaunch {
public:
    static constexpr double LongAbsenceSeconds = 3600;

    static void Init();
    static void OnApplicationPaused(bool paused);
    static double GetToBackgroundTimeStamp() { return m_ToBackgroundTimeStamp; }

private:
    static std::string GetEntryPoint();

    static inline double m_ToBackgroundTimeStamp = 0;
};

}
