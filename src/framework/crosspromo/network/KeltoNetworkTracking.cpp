/*
 * Converts the network record to and from JSON through one table, TrackingMembers, in which each
 * entry pairs a JSON name with a getter and a setter. FromJson and ToJson both walk that table, so
 * the two directions can't drift apart. Plain fields are copied as they are, while the revenue
 * properties go through their accessors and so leave the record rounded. Input of the wrong shape
 * ends in a FormatError, and no half-read record reaches the caller.
 */
#include "framework/crosspromo/network/KeltoNetworkTracking.h"

#include "framework/crosspromo/network/MathExtensions.h"
#include "framework/data/json/KeltoJson.h"

namespace Kelto::KeltoNetwork {

namespace {

/// One member of the stored form, read and written through the same accessors.
struct Member {
    // The key in the JSON object, used for both lookup and writing.
    const char* Name;
    JsonValue (*Get)(const KeltoNetworkTracking&);
    // Takes a null pointer when the JSON has no such member; the setter must still assign
    // something.
    void (*Set)(KeltoNetworkTracking&, const JsonValue*);
};

// Converts one JSON value to the C++ type of its field. A missing or null value gives T{}, a value
// of the right kind is returned from its branch, and anything else falls through to the throw.
template <class T>
T ReadMember(const char* name, const JsonValue* value) {
    if (!value || value->IsNull()) return T{};
    if constexpr (std::is_same_v<T, bool>) {
        if (const bool* flag = value->AsBool()) return *flag;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* text = value->AsText()) return *text;
    } else {
        // All numbers arrive as double, so an int field drops the fraction: 3.7 is read as 3.
        if (const double* number = value->AsNumber()) return static_cast<T>(*number);
    }
    throw FormatError(fmt::format("The network record's \"{}\" is of the wrong kind.", name));
}

// The JSON name is the spelling of the C++ field itself. Renaming a field therefore renames its
// key, and a record saved under the old key then reads as empty.
#define TRACKING_FIELD(name)                                                                                           \
    Member {                                                                                                           \
        #name, [](const KeltoNetworkTracking& record) { return JsonValue(record.name); },                              \
            [](KeltoNetworkTracking& record, const JsonValue* value) {                                                 \
                record.name = ReadMember<decltype(record.name)>(#name, value);                                         \
            }                                                                                                          \
    }

// For values with a Get and Set pair instead of a public field. Reading always goes through float,
// even for the purchase counts.
#define TRACKING_PROPERTY(name)                                                                                        \
    Member {                                                                                                           \
        #name, [](const KeltoNetworkTracking& record) { return JsonValue(record.Get##name()); },                       \
            [](KeltoNetworkTracking& record, const JsonValue* value) {                                                 \
                record.Set##name(ReadMember<float>(#name, value));                                                     \
            }                                                                                                          \
    }

// A new field of the record must be listed here too, or it is neither saved nor restored.
const Member TrackingMembers[] = {
    TRACKING_FIELD(ProjectID),
    TRACKING_FIELD(KeltoIDCreated),
    TRACKING_FIELD(TotalNbInstall),
    TRACKING_FIELD(TotalNbLaunch),
    TRACKING_FIELD(iCloudEnabled),
    TRACKING_FIELD(ReInstall),
    TRACKING_FIELD(FirstTimeInstallDate),
    TRACKING_FIELD(InitialInstallDate),
    TRACKING_FIELD(ReInstallDate),
    TRACKING_FIELD(SearchAdDataAvailable),
    TRACKING_FIELD(TotalAdsSeen),
    TRACKING_FIELD(ListOfInstalledApps),
    TRACKING_FIELD(EntitlementPurchaseCount),
    TRACKING_FIELD(TotalRevenue),
    TRACKING_FIELD(StoreExposed),
    TRACKING_FIELD(NbDaysSinceInitialInstall),
    TRACKING_FIELD(NbDaysSinceReInstall),
    TRACKING_FIELD(TotalRewardedAdsCached),
    TRACKING_FIELD(TotalRewardedAdsViewed),
    TRACKING_FIELD(TotalRewardedAdButtonTaps),
    TRACKING_FIELD(TotalCurrencyFromRewardedAds),
    TRACKING_FIELD(RewardedAdsEligible),
    TRACKING_PROPERTY(TotalEntitlementRevenue),
    TRACKING_PROPERTY(TotalNonSubRevenue),
    TRACKING_PROPERTY(TotalNonSubPurchaseCount),
    TRACKING_PROPERTY(TotalConsumableRevenue),
    TRACKING_PROPERTY(ConsumablePurchaseCount),
    TRACKING_PROPERTY(TotalSubRevenue),
};

#undef TRACKING_FIELD
#undef TRACKING_PROPERTY

}

// These starting values differ from the empty ones that FromJson gives missing members: a new
// record is eligible for rewarded ads, but a stored one without RewardedAdsEligible reads as
// false.
KeltoNetworkTracking KeltoNetworkTracking::CreateNew() {
    KeltoNetworkTracking record;
    record.ProjectID = "Unknown";
    record.ListOfInstalledApps = "Unknown";
    record.RewardedAdsEligible = true;
    return record;
}

KeltoNetworkTracking KeltoNetworkTracking::FromJson(std::string_view json) {
    const JsonValue document = KeltoJson::JSONDecode(json);
    const Hashtable* table = document.AsTable();
    // Both checks are needed, because valid JSON such as [1] decodes but is no table.
    if (!KeltoJson::LastDecodeSuccessful() || !table) throw FormatError("The network record is no JSON object.");
    KeltoNetworkTracking record;
    for (const Member& member : TrackingMembers) {
        const auto found = table->find(member.Name);
        // The setter also runs for absent members, with null, which ReadMember turns into the
        // empty value.
        member.Set(record, found == table->end() ? nullptr : &found->second);
    }
    return record;
}

std::string KeltoNetworkTracking::ToJson() const {
    Hashtable table;
    // The getters round here, so a total of 1.239 in memory is written as 1.24 and comes back as
    // 1.24 after a reload.
    for (const Member& member : TrackingMembers)
        table.insert_or_assign(member.Name, member.Get(*this));
    return KeltoJson::JSONEncode(table);
}

// Rounding happens on reading only. The member keeps the value it was given, so repeated reads
// don't add up rounding errors.
float KeltoNetworkTracking::GetTotalEntitlementRevenue() const {
    return MathExtensions::TruncateToTwoDecimals(m_TotalEntitlementRevenue);
}
float KeltoNetworkTracking::GetTotalNonSubRevenue() const {
    return MathExtensions::TruncateToTwoDecimals(m_TotalNonSubRevenue);
}
float KeltoNetworkTracking::GetTotalNonSubPurchaseCount() const {
    return MathExtensions::TruncateToTwoDecimals(m_TotalNonSubPurchaseCount);
}
float KeltoNetworkTracking::GetTotalConsumableRevenue() const {
    return MathExtensions::TruncateToTwoDecimals(m_TotalConsumableRevenue);
}
float KeltoNetworkTracking::GetConsumablePurchaseCount() const {
    return MathExtensions::TruncateToTwoDecimals(m_ConsumablePurchaseCount);
}
float KeltoNetworkTracking::GetTotalSubRevenue() const {
    return MathExtensions::TruncateToTwoDecimals(m_TotalSubRevenue);
}

}
