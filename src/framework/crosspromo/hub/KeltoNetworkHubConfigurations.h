#pragma once

#include "framework/ads/configurations/AdWrapperConfiguration.h"
#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::KeltoNetwork::Hub {

/// The document of the hub's ad service: an ordinary service document under its own key.
class KeltoNetworkHubConfiguration : public Advertising::AdWrapperConfiguration {
public:
    static constexpr const char* ConfigFileName = "KeltoNetworkHub";
    std::string GetKey() const override { return ConfigFileName; }
};

/// The hub's two campaigns: which ad locations each serves and which apps it promotes, in which order.
class KeltoNetworkHubCampaignConfiguration : public FilterableConfiguration {
public:
    static constexpr const char* ConfigFileName = "KeltoNetworkHubCampaign";

    /// One campaign, with its position in its list of apps.
    class LocationEntry {
    public:
        static constexpr const char* CampaignIndexSaveKey = "{0}_KELTO_NETWORK_CAMPAIGN_INDEX";

        static LocationEntry FromHashtable(const Hashtable& table, const KeltoNetworkHubCampaignConfiguration& config);

        /// None when the campaign has no app.
        std::optional<std::string> GetApp();
        /// Stays at 0 without apps.
        void SetNextIndex();
        void LoadAppCyclePosition();
        void SaveAppCyclePosition();
        int GetAppIndex() const { return m_AppIndex; }
        bool GetSuppressExitGate() const { return m_SuppressExitGateOnSuccess; }

        std::vector<std::string> Apps;
        std::vector<std::string> Locations;
        std::string Type;
        int MaxNbIconToShow = 0;

    private:
        std::string GetSaveKey() const;

        std::string m_CycleType = "ResumeCycle";
        bool m_SuppressExitGateOnSuccess = true;
        int m_AppIndex = 0;
    };

    std::string GetKey() const override { return ConfigFileName; }
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

    /// Shared, so that a hub cached from a campaign keeps it, and its place in the apps, while the document is read
    /// again.
    std::vector<std::shared_ptr<LocationEntry>>& GetLocations() { return m_Locations; }
    /// The last campaign of that exact type.
    LocationEntry* GetLocationByType(const std::string& locationType);
    /// Installed apps go last or go; unavailable ones go; the network's own app takes its place.
    static std::vector<std::string>& FilterApps(std::vector<std::string>& apps,
                                                const KeltoNetworkHubCampaignConfiguration& config);

private:
    std::vector<std::shared_ptr<LocationEntry>> m_Locations;
    bool m_RePrioritizeInstalledApps = false;
    bool m_ShowInstalledApps = false;
};

/// The layouts the hub can take and which kind of opening may use which. They are fixed.
class KeltoNetworkHubLayoutConfiguration {
public:
    enum class eLayout { VideoPopup = 0, ImagePopup = 1, LargeIcons = 2 };

    struct Layout {
        eLayout Name = eLayout::VideoPopup;
        std::vector<std::string> Sections;
    };

    struct TargetedLocation {
        std::string Location;
        std::vector<eLayout> SupportedLayouts;
    };

    KeltoNetworkHubLayoutConfiguration();

    Layout GetRandomLayout(const Advertising::AdConfig::AdEntry& adEntry, Advertising::AdConfig::AdType adType) const;
    const Layout& GetLayoutFromType(eLayout type) const { return m_Layouts.at(type); }
    static bool IsValidLayout(eLayout layout, Advertising::AdConfig::AdType adType);
    static std::vector<eLayout> FilterByLocationTargetedLayout(const Advertising::AdConfig::AdEntry& adEntry,
                                                               std::vector<eLayout> layouts);
    static std::vector<TargetedLocation>& GetTargetedLocations() { return m_TargetedLocations; }

private:
    static const std::vector<eLayout>& GetCandidates(Advertising::AdConfig::AdType adType);

    std::map<eLayout, Layout> m_Layouts;
    static inline std::vector<TargetedLocation> m_TargetedLocations;
};

ENUM_NAMES(KeltoNetworkHubLayoutConfiguration::eLayout, VideoPopup, ImagePopup, LargeIcons)

}
