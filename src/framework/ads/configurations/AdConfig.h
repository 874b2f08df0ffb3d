#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/collections/JsonValue.h"

#include <any>
#include <memory>

namespace Kelto::Advertising {

enum class AdType { None = 0, Interstitial = 1, Video = 2, Banner = 3, Reward = 4, HubButton = 5 };
ENUM_NAMES(AdType, None, Interstitial, Video, Banner, Reward, HubButton)
enum class eCurrencyType { None = 0, Coins = 1, Time = 2 };
ENUM_NAMES(eCurrencyType, None, Coins, Time)

/// One advertisement location of a service, as its configuration describes it.
struct AdConfig {
    using AdType = Advertising::AdType;
    using eCurrencyType = Advertising::eCurrencyType;

    struct Keys {
        static constexpr const char* LOCATION_PREFIX = "LocationPrefix";
        static constexpr const char* LOCATION = "Location";
        static constexpr const char* ID = "Id";
        static constexpr const char* TYPE = "Type";
        static constexpr const char* ORIENTATION = "Orientation";
        static constexpr const char* CLOSE_BUTTON_TIMER = "CloseButtonTimer";
        static constexpr const char* PRIORITY = "Priority";
        static constexpr const char* SHOW_REWARD_GATE = "ShowRewardGate";
        static constexpr const char* SHOW_CLOSE_BUTTON = "ShowCloseButton";
        static constexpr const char* CLOSE_AUTOMATICALLY = "CloseAutomatically";
        static constexpr const char* USE_BUMPER_PAGE = "UseBumperPage";
        static constexpr const char* CONFIG_LOCATION = "ConfigLocation";
        static constexpr const char* CAN_SMALL_CLICK = "CanSmallClick";
        static constexpr const char* IS_WHITE_LISTED = "IsWhiteListed";
        static constexpr const char* PAID_FREQUENCY = "PaidFrequency";
        static constexpr const char* UNPAID_FREQUENCY = "UnpaidFrequency";
        static constexpr const char* SECONDS_BETWEEN_INTERSTITIALS = "SecondsBetweenInterstitials";
        static constexpr const char* ENABLED = "Enabled";
        static constexpr const char* ENTRY_POINT = "EntryPoint";
        static constexpr const char* REQUIRED_KEYS = "RequiredKeys";
        static constexpr const char* CURRENCY_VALUE = "CurrencyValue";
        static constexpr const char* CURRENCY_TYPE = "CurrencyType";
        static constexpr const char* MAX_ADS_PER_DAY = "MaxAdsPerDay";
    };

    /// A value, always copied whole. Two entries are equal when every field is, the required keys by identity.
    struct AdEntry {
        std::string LocationPrefix;
        std::string Location = "Default";
        std::string Id;
        std::string Type = "Video";
        int Orientation = 0;
        int CloseButtonTimer = 0;
        int Priority = 0;
        bool UseAgeGate = false;
        bool ShowRewardGate = true;
        bool ShowExitGate = true;
        bool ShowCloseButton = true;
        bool CloseAutomatically = true;
        bool UseBumperPage = false;
        int ConfigLocation = 1;
        bool CanSmallClick = true;
        bool IsWhiteListed = false;
        int PaidFrequency = 0;
        int UnpaidFrequency = 0;
        int SecondsBetweenInterstitials = 0;
        bool Enabled = false;
        std::string EntryPoint = "Default";
        /// Save key to the value that it must hold; null when the document gave something else.
        std::shared_ptr<const Hashtable> RequiredKeys = NoRequiredKeys();
        int CurrencyValue = 0;
        std::string CurrencyType = "None";
        int MaxAdsPerDay = 0;

        static const std::shared_ptr<const Hashtable>& NoRequiredKeys();
        static const AdEntry& Empty();
        static AdEntry FromHashtable(const Hashtable* table);

        /// Whether every required key holds its value in the save store.
        bool CheckRequiredKeys() const;
        Hashtable ToHashtable() const;
        std::vector<std::pair<std::string, std::any>> ToList() const;

        bool operator==(const AdEntry& other) const = default;
    };
};

enum class eWarningViewAction { NONE, AGE_GATE, MESSAGE_BOX, MESSAGE_BOX_AGE_GATE, AGE_GATE_MESSAGE_BOX };
ENUM_NAMES(eWarningViewAction, NONE, AGE_GATE, MESSAGE_BOX, MESSAGE_BOX_AGE_GATE, AGE_GATE_MESSAGE_BOX)

struct AdvertisementAdConfig {
    using eWarningViewAction = Advertising::eWarningViewAction;

    /// Once an ad was served at one of the checked locations, only white-listed entries may show at the skipped ones.
    struct ConditionalRule {
        std::vector<std::string> LocationsCheckedForCondition{"LocationName1"};
        std::vector<std::string> SkipDisplayForTheseLocations{"LocationName2"};
        /// Upper case when read from a document; empty for every service.
        std::vector<std::string> ServicesToCheck{"DefaultService1", "DefaultService2"};

        static const ConditionalRule& Empty();
        static ConditionalRule FromHashtable(const Hashtable* table);
    };
};

/// The kind named by an entry's type: by name, case-sensitively, or by number. An unknown name is None.
AdType ParseAdType(const AdConfig::AdEntry& entry);

}
