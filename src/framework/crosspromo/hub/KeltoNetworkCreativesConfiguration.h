#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::KeltoNetwork::Hub {

/// The variants of one kind of creative, each with a weight, and the one drawn last.
class ConfigURIs {
public:
    struct CreativeInfo {
        std::string URI;
        float Weight = 100;
    };

    /// Elements that are no objects are skipped; a missing or non-numeric weight is 100.
    static ConfigURIs FromArrayList(const ArrayList& entries);

    /// By weight; none when every weight is 0.
    std::optional<std::size_t> GetRandomWeightedIndex() const;
    /// A failed draw keeps the previous selection.
    void CalculateWeightedCreative();

    std::vector<CreativeInfo> Creatives;
    std::optional<std::string> WeightSelectedURI;
};

/// The creatives of every promoted app, the video quality tiers by country, and where the hub's own images live.
/// The data is shared by the whole process.
class KeltoNetworkCreativesConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* ConfigFileName = "KeltoNetworkCreatives";

    struct Keys {
        static constexpr const char* CREATIVES = "Creatives";
        static constexpr const char* TIERS = "Tiers";
        static constexpr const char* HUB_UI_ASSET_PATH = "HubUIAssetPath";
    };
    struct Defaults {
        /// The network's content host followed by "KeltoNetworkHub/".
        static std::string HUB_UI_ASSET_PATH();
    };

    class Tier {
    public:
        static Tier FromHashTable(const Hashtable& table);
        /// Puts the tier's resolution of the client's country into every video address.
        static void ApplyQualityTier(ConfigURIs& uri);

        std::string Resolution;
        std::optional<std::vector<std::string>> Countries;
    };

    class AppMetadata {
    public:
        static AppMetadata FromHashTable(const Hashtable& table);

        std::optional<std::string> GetImageURI() const { return Selected(ImageURIInfo); }
        std::optional<std::string> GetVideoURI() const { return Selected(VideoURIInfo); }
        std::optional<std::string> GetIconURI() const { return Selected(IconURIInfo); }
        /// Draws anew on the list and gives what it drew.
        static std::optional<std::string> SetWeightSelectedURI(std::optional<ConfigURIs>& configURI);

        std::optional<ConfigURIs> ImageURIInfo;
        std::optional<ConfigURIs> VideoURIInfo;
        std::optional<ConfigURIs> IconURIInfo;
        std::optional<std::string> Brand;
        std::optional<std::string> LegacyVideoURI;
        std::optional<std::string> StoreKey;
        std::string Name;
        std::optional<std::string> EndCardText;
        std::string AppNameLine1;
        std::string AppNameLine2;
        bool CheckUserInterest = false;
        bool HiveVazezBranding = false;
        std::string Url;

    private:
        static std::optional<std::string> Selected(const std::optional<ConfigURIs>& uris) {
            return uris ? uris->WeightSelectedURI : std::nullopt;
        }
    };

    std::string GetKey() const override { return ConfigFileName; }

    static const std::string& GetHubUIAssetPath();
    /// By exact name; none when there is no such app.
    static AppMetadata* GetAppMetadata(const std::string& appName);
    static std::vector<AppMetadata*> AppNames();
    static const OrderedMap<std::string, Tier>& GetTiers() { return m_Tiers; }

    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    static inline std::optional<OrderedMap<std::string, AppMetadata>> m_AppMetadata;
    static inline OrderedMap<std::string, Tier> m_Tiers;
    static inline std::optional<std::string> m_HubUIAssetPath;
};

}
