/*
 * Turns the "AdvertisementHelper" document into the members that the getters hand out. An empty
 * document changes nothing; otherwise LoadFromJsonFile overwrites the settings one by one, mostly
 * falling back to a default where a key is absent. The spacing of ads is the exception: it comes
 * from a table of launch thresholds, matched against the launch count that AdvertisingHooks
 * supplies.
 */
#include "framework/ads/configurations/AdvertisementHelperConfiguration.h"

#include "engine/core/Strings.h"
#include "framework/ads/AdvertisingHooks.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/foundation/collections/ValueConversion.h"

namespace Kelto::Advertising {

namespace {

// Without a table the default {1: 60} is used. Keys and values that are not whole numbers become
// 0, and keys that parse to the same number overwrite one another. The std::map sorts the
// thresholds numerically, which the early break in LoadFromJsonFile depends on.
std::map<int, int> ReadCooldownIntervals(const Hashtable& values) {
    const Hashtable* table = FindTable(values, AdvertisementHelperConfiguration::Keys::CooldownIntervals);
    if (!table) return AdvertisementHelperConfiguration::Defaults::CooldownIntervals();
    std::map<int, int> intervals;
    for (const auto& [key, value] : *table)
        intervals[Conversion::ParseWholeNumber(key).value_or(0)] =
            Conversion::ParseWholeNumber(value.ToString()).value_or(0);
    return intervals;
}

}

// The priority is kept as text and parsed on each call, so an unknown word in the document shows
// up here as WATERFALL and not as a load failure.
AdvertisementHelperConfiguration::PriorityType AdvertisementHelperConfiguration::GetAdPriorityType() const {
    return ParseEnum<PriorityType>(m_PriorityType).value_or(PriorityType::WATERFALL);
}

void AdvertisementHelperConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    if (values.empty()) return;
    m_Enabled = GetValue(values, Keys::Enabled, Defaults::Enabled);
    const int baseCooldown = GetValue(values, Keys::BaseTimedAdCooldown, Defaults::BaseTimedAdCooldown);

    // Both an unset hook and a hook without an answer count as 0 launches.
    const int launchCount = AdvertisingHooks::GetLaunchCount ? AdvertisingHooks::GetLaunchCount().value_or(0) : 0;
    // The highest threshold not above the launch count wins. With {1: 60, 5: 30} and 3 launches, 1
    // gives 60 and 5 ends the loop, so 60 stays. If no threshold is reached, the member keeps its
    // earlier value, which is 0 on a fresh object.
    for (const auto& [launches, seconds] : ReadCooldownIntervals(values)) {
        if (launches > launchCount) break;
        m_SecondsBetweenInterstitials = seconds;
    }
    // Must follow the loop, as it adds the spacing just chosen: 60 + 60 gives 120 with the
    // defaults and at least one launch.
    m_TimedAdInterval = baseCooldown + m_SecondsBetweenInterstitials;

    m_AdvertisementWarningEnabled = GetValue(values, Keys::AdvertisementWarningEnabled, false);
    m_ChallengeType = GetValue(values, Keys::ChallengeType, AgeGates::AgeGateChallengeType::Default);
    m_ExitOnAdvertisementAgeGateFail = GetValue(values, Keys::ExitOnAdvertisementAgeGateFail, false);
    m_RemoveAdvertisementOnAgeGateFail = GetValue(values, Keys::RemoveAdvertisementOnAgeGateFail, false);
    m_AdvertisementWarningShowOnce = GetValue(values, Keys::AdvertisementWarningShowOnce, false);
    m_AdvertisementWarningFrequency =
        GetValue(values, Keys::AdvertisementWarningFrequency, Defaults::AdvertisementWarningFrequency);

    // The names are appended below, so without this a second load would repeat the services.
    m_AdServices.clear();
    for (const std::string& name : GetArray<std::string>(values, Keys::ListOfAdServices, Defaults::AdServices())) {
        std::string upper = Strings::ToUpper(name);
        if (upper == "KELTONETWORKHUB") {
            Log::Error("Please check ListOfAdServices and change KeltoNetworkHub to CrossPromo inside "
                       "AdvertisementHelper.json");
            // The old name still works: the error is logged, and loading goes on with the
            // replacement.
            upper = "CROSSPROMO";
        }
        m_AdServices.push_back(std::move(upper));
    }

    m_ListOfDisabledLocations =
        GetArray<std::string>(values, Keys::ListOfDisabledLocations, Defaults::DisabledLocations());
    m_ListOfEnabledTelemetryLocations = GetArray<std::string>(values, Keys::ListOfEnabledTelemetryLocations);
    m_FilterActions = GetValue(values, Keys::FilterActions, Hashtable());
    m_CheckCacheStatusEverySession = GetValue(values, Keys::CheckCacheStatusEverySession, false);
    // Upper case matches the enumerator spelling, so "cycle" is stored as "CYCLE".
    m_PriorityType = Strings::ToUpper(GetValue(values, Keys::PriorityType, std::string(Defaults::PriorityType)));
    m_HourlyIntervalToCheckCacheStatus = GetValue(values, Keys::HourlyIntervalToCheckCacheStatus, 0.0);
    m_AdulthoodAge = GetValue(values, Keys::AdulthoodAge, Defaults::AdulthoodAge);
    m_IntroAdvertisementTimeOutTime =
        GetValue(values, Keys::IntroAdvertisementTimeOutTime, Defaults::IntroAdvertisementTimeOutTime);

    // An absent or empty list keeps the rules already held; a filled one replaces them all.
    if (const ArrayList* rules = FindList(values, Keys::ConditionalLocations); rules && !rules->empty()) {
        m_ConditionalLocations.clear();
        for (const JsonValue& rule : *rules)
            m_ConditionalLocations.push_back(AdvertisementAdConfig::ConditionalRule::FromHashtable(rule.AsTable()));
    }
    m_WarningViewAction = GetValue(values, Keys::WarningViewAction, eWarningViewAction::NONE);
}

}
