/*
 * Holds the settings that steer advertising, together with the JSON key and the fallback for many
 * of them. The members start from fallbacks, LoadFromJsonFile replaces them from a document, and
 * the getters only read what is held. Two getters do more than return a loaded value: the timed
 * interval is a sum worked out at load time, and the priority is parsed from text when asked for.
 */
#pragma once

#include "framework/ads/configurations/AdConfig.h"
#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"

#include <map>

namespace Kelto::Advertising {

enum class eAdPriorityType { NONE = 0, CYCLE = 1, WATERFALL = 2 };
ENUM_NAMES(eAdPriorityType, NONE, CYCLE, WATERFALL)

/// The document "AdvertisementHelper": the master switch, the services and their order, the spacing of ads and the
/// warning screen's choices. It keeps no disk copy, so until the server answers the defaults hold.
class AdvertisementHelperConfiguration : public FilterableConfiguration {
public:
    using PriorityType = eAdPriorityType;

    // The exact property names looked up in the document. Changing a string here makes the loader
    // miss the existing property and fall back without an error.
    struct Keys {
        static constexpr const char* Enabled = "Enabled";
        static constexpr const char* BaseTimedAdCooldown = "BaseTimedAdCooldown";
        static constexpr const char* CooldownIntervals = "CooldownIntervals";
        static constexpr const char* SecondsBetweenInterstitials = "SecondsBetweenInterstitials";
        static constexpr const char* AdvertisementWarningEnabled = "AdvertisementWarningEnabled";
        static constexpr const char* ChallengeType = "ChallengeType";
        static constexpr const char* ExitOnAdvertisementAgeGateFail = "ExitOnAdvertisementAgeGateFail";
        static constexpr const char* RemoveAdvertisementOnAgeGateFail = "RemoveAdvertisementOnAgeGateFail";
        static constexpr const char* AdvertisementWarningShowOnce = "AdvertisementWarningShowOnce";
        static constexpr const char* AdvertisementWarningFrequency = "AdvertisementWarningFrequency";
        static constexpr const char* ListOfAdServices = "ListOfAdServices";
        static constexpr const char* ListOfDisabledLocations = "ListOfDisabledLocations";
        static constexpr const char* ListOfEnabledTelemetryLocations = "ListOfEnabledTelemetryLocations";
        static constexpr const char* FilterActions = "FilterActions";
        static constexpr const char* CheckCacheStatusEverySession = "CheckCacheStatusEverySession";
        static constexpr const char* PriorityType = "PriorityType";
        static constexpr const char* HourlyIntervalToCheckCacheStatus = "HourlyIntervalToCheckCacheStatus";
        static constexpr const char* AdulthoodAge = "AdulthoodAge";
        static constexpr const char* IntroAdvertisementTimeOutTime = "IntroAdvertisementTimeOutTime";
        static constexpr const char* ConditionalLocations = "ConditionalLocations";
        static constexpr const char* WarningViewAction = "WarningViewAction";
    };

    // Values that hold when the document leaves a key out. Several also initialise the members
    // below, so a change here affects the state before the first load as well.
    struct Defaults {
        // Advertising is off unless a document turns it on.
        static constexpr bool Enabled = false;
        // This is only the base part of the timed interval; the spacing for the launch count is
        // added to it.
        static constexpr int BaseTimedAdCooldown = 60;
        static constexpr int AdvertisementWarningFrequency = 1;
        // Kept as text because it takes the same route as the document's value: upper-cased at
        // load, then parsed by GetAdPriorityType.
        static constexpr const char* PriorityType = "WATERFALL";
        static constexpr int AdulthoodAge = 14;
        static constexpr int IntroAdvertisementTimeOutTime = 5;
        // One threshold: from the first launch on, 60 is added to the base. With 0 launches it
        // does not apply, so a fresh object ends up with 60 + 0 = 60.
        static std::map<int, int> CooldownIntervals() { return {{1, 60}}; }
        static std::vector<std::string> AdServices() { return {"DefaultService"}; }
        // Used both before a load and when the document has no such list. A list in the document
        // takes the place of these names and is not merged with them.
        static std::vector<std::string> DisabledLocations() {
            return {"Parent",        "Generic_AllTabs", "Generic_Settings", "Generic_StoreBanner",
                    "Generic_Store", "Generic_FAQ"};
        }
    };

    std::string GetKey() const override { return "AdvertisementHelper"; }
    bool IsCacheEnabled() const override { return false; }

    bool GetEnabled() const { return m_Enabled; }
    /// The least time between two shown ads, by the number of launches.
    int GetSecondsBetweenInterstitials() const { return m_SecondsBetweenInterstitials; }
    // The base cooldown plus GetSecondsBetweenInterstitials, fixed at the last load. A launch
    // count that rises later has no effect on it until the document is loaded again.
    int GetTimedAdInterval() const { return m_TimedAdInterval; }
    bool GetAdvertisementWarningEnabled() const { return m_AdvertisementWarningEnabled; }
    AgeGates::AgeGateChallengeType GetChallengeType() const { return m_ChallengeType; }
    bool GetExitOnAdvertisementAgeGateFail() const { return m_ExitOnAdvertisementAgeGateFail; }
    bool GetRemoveAdvertisementOnAgeGateFail() const { return m_RemoveAdvertisementOnAgeGateFail; }
    bool GetAdvertisementWarningShowOnce() const { return m_AdvertisementWarningShowOnce; }
    int GetAdvertisementWarningFrequency() const { return m_AdvertisementWarningFrequency; }
    /// Upper-case names, in the order in which the services are tried.
    const std::vector<std::string>& GetAdServices() const { return m_AdServices; }
    // Like the other getters that return a reference, this exposes the member itself. A later load
    // changes its contents, so a caller that needs a stable list must copy it.
    const std::vector<std::string>& GetListOfDisabledLocations() const { return m_ListOfDisabledLocations; }
    const std::vector<std::string>& GetListOfEnabledTelemetryLocations() const {
        return m_ListOfEnabledTelemetryLocations;
    }
    const Hashtable& GetFilterActions() const { return m_FilterActions; }
    bool GetCheckCacheStatusEverySession() const { return m_CheckCacheStatusEverySession; }
    // Never fails: text that names no priority gives WATERFALL.
    PriorityType GetAdPriorityType() const;
    double GetHourlyIntervalToCheckCacheStatus() const { return m_HourlyIntervalToCheckCacheStatus; }
    int GetAdulthoodAge() const { return m_AdulthoodAge; }
    int GetIntroAdvertisementTimeOutTime() const { return m_IntroAdvertisementTimeOutTime; }
    // The rules in document order. A later document with an empty list does not remove them.
    const std::vector<AdvertisementAdConfig::ConditionalRule>& GetConditionalLocations() const {
        return m_ConditionalLocations;
    }
    eWarningViewAction GetWarningViewAction() const { return m_WarningViewAction; }

    /// Reads the document; public so that tools and tests can feed one directly.
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    bool m_Enabled = Defaults::Enabled;
    // Stays 0 until a load finds a threshold that the launch count has reached.
    int m_SecondsBetweenInterstitials = 0;
    // Equals the default base cooldown with no spacing added. It is a literal, so it does not
    // follow a change of Defaults::BaseTimedAdCooldown.
    int m_TimedAdInterval = 60;
    bool m_AdvertisementWarningEnabled = false;
    AgeGates::AgeGateChallengeType m_ChallengeType = AgeGates::AgeGateChallengeType::Default;
    bool m_ExitOnAdvertisementAgeGateFail = false;
    bool m_RemoveAdvertisementOnAgeGateFail = false;
    bool m_AdvertisementWarningShowOnce = false;
    int m_AdvertisementWarningFrequency = Defaults::AdvertisementWarningFrequency;
    std::vector<std::string> m_AdServices = Defaults::AdServices();
    std::vector<std::string> m_ListOfDisabledLocations = Defaults::DisabledLocations();
    std::vector<std::string> m_ListOfEnabledTelemetryLocations;
    Hashtable m_FilterActions;
    bool m_CheckCacheStatusEverySession = false;
    // Holds the raw word, so a wrong one is kept as it is and replaced only in the getter's
    // answer.
    std::string m_PriorityType = Defaults::PriorityType;
    double m_HourlyIntervalToCheckCacheStatus = 0;
    int m_AdulthoodAge = Defaults::AdulthoodAge;
    int m_IntroAdvertisementTimeOutTime = Defaults::IntroAdvertisementTimeOutTime;
    std::vector<AdvertisementAdConfig::ConditionalRule> m_ConditionalLocations;
    eWarningViewAction m_WarningViewAction = eWarningViewAction::NONE;
};

}
