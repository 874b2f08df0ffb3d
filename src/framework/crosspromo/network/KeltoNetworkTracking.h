#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/JsonValue.h"

#include <string>

namespace Kelto::KeltoNetwork {

/// What the network knows about this player across installs. It is kept as one JSON object, fields first and the
/// revenue properties after them, each under its own name.
class KeltoNetworkTracking {
public:
    /// The record that a new user starts with.
    static KeltoNetworkTracking CreateNew();
    /// Missing members take the empty value of their type; unknown ones are ignored. Text that is no JSON object, or
    /// a member of the wrong kind, is a FormatError.
    static KeltoNetworkTracking FromJson(std::string_view json);
    std::string ToJson() const;

    std::string ProjectID;
    bool KeltoIDCreated = false;
    int TotalNbInstall = 0;
    int TotalNbLaunch = 0;
    bool iCloudEnabled = false;
    bool ReInstall = false;
    std::string FirstTimeInstallDate;
    std::string InitialInstallDate;
    std::string ReInstallDate;
    bool SearchAdDataAvailable = false;
    int TotalAdsSeen = 0;
    std::string ListOfInstalledApps;
    int EntitlementPurchaseCount = 0;
    float TotalRevenue = 0;
    int StoreExposed = 0;
    int NbDaysSinceInitialInstall = 0;
    int NbDaysSinceReInstall = 0;
    int TotalRewardedAdsCached = 0;
    int TotalRewardedAdsViewed = 0;
    int TotalRewardedAdButtonTaps = 0;
    int TotalCurrencyFromRewardedAds = 0;
    bool RewardedAdsEligible = false;

    // Revenue totals read back rounded to cents; they are stored as given.
    float GetTotalEntitlementRevenue() const;
    void SetTotalEntitlementRevenue(float value) { m_TotalEntitlementRevenue = value; }
    float GetTotalNonSubRevenue() const;
    void SetTotalNonSubRevenue(float value) { m_TotalNonSubRevenue = value; }
    float GetTotalNonSubPurchaseCount() const;
    void SetTotalNonSubPurchaseCount(float value) { m_TotalNonSubPurchaseCount = value; }
    float GetTotalConsumableRevenue() const;
    void SetTotalConsumableRevenue(float value) { m_TotalConsumableRevenue = value; }
    float GetConsumablePurchaseCount() const;
    void SetConsumablePurchaseCount(float value) { m_ConsumablePurchaseCount = value; }
    float GetTotalSubRevenue() const;
    void SetTotalSubRevenue(float value) { m_TotalSubRevenue = value; }

private:
    float m_TotalEntitlementRevenue = 0;
    float m_TotalNonSubRevenue = 0;
    float m_TotalNonSubPurchaseCount = 0;
    float m_TotalConsumableRevenue = 0;
    float m_ConsumablePurchaseCount = 0;
    float m_TotalSubRevenue = 0;
};

}
