/*
 * Reads the hub's campaigns from their document, keeps each campaign's place in its list of apps,
 * and picks the layout for an opening. Loading filters the apps first, then cuts the list, then
 * restores the saved position, because the position is only valid against the final list. GetApp
 * reads the current app and SaveAppCyclePosition moves on as the cycle type says. The layout part
 * is independent of the document: fixed candidates for the ad type can be replaced by a shared
 * list of targeted locations, and one of the result is drawn at random.
 */
#include "framework/crosspromo/hub/KeltoNetworkHubConfigurations.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubCycle.h"
#include "framework/crosspromo/network/AppsQueryService.h"
#include "framework/crosspromo/network/KeltoNetworkDistributionConfiguration.h"
#include "framework/data/json/JsonFile.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

#include <ranges>

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(KeltoNetworkHubConfiguration, FilterableConfiguration);
REGISTER_TYPE(KeltoNetworkHubCampaignConfiguration, FilterableConfiguration);

namespace {

std::vector<std::string> TextsOf(const ArrayList& list) {
    std::vector<std::string> texts;
    for (const JsonValue& value : list)
        texts.push_back(value.ToString());
    return texts;
}

}

KeltoNetworkHubCampaignConfiguration::LocationEntry
KeltoNetworkHubCampaignConfiguration::LocationEntry::FromHashtable(const Hashtable& table,
                                                                   const KeltoNetworkHubCampaignConfiguration& config) {
    LocationEntry entry;
    // Without the key the list stays empty.
    if (const ArrayList* locations = FindList(table, "Locations")) entry.Locations = TextsOf(*locations);
    entry.m_CycleType = GetValue<std::string>(table, "CycleType", "ResumeCycle");
    entry.MaxNbIconToShow = GetValue<int>(table, "MaxNbIconToShow", 0);
    entry.m_SuppressExitGateOnSuccess = GetValue<bool>(table, "SuppressExitGateOnSuccess", true);
    // No "Apps" key leaves the campaign without apps, while a key that holds no list gives the
    // single entry "Default".
    if (FindValue(table, "Apps")) {
        const ArrayList* apps = FindList(table, "Apps");
        entry.Apps = apps ? TextsOf(*apps) : std::vector<std::string>{"Default"};
        FilterApps(entry.Apps, config);
        // The cut comes after FilterApps, so filtered apps use up no places. With a maximum of 3
        // and five apps left, the first three stay; 0 means no limit.
        if (entry.MaxNbIconToShow > 0 && static_cast<int>(entry.Apps.size()) > entry.MaxNbIconToShow)
            entry.Apps.resize(entry.MaxNbIconToShow);
    }
    return entry;
}

std::optional<std::string> KeltoNetworkHubCampaignConfiguration::LocationEntry::GetApp() {
    // Resetting before the check for emptiness means that an empty list also puts the index back
    // to 0.
    if (m_AppIndex >= static_cast<int>(Apps.size())) m_AppIndex = 0;
    if (Apps.empty()) return std::nullopt;
    return Apps[m_AppIndex];
}

void KeltoNetworkHubCampaignConfiguration::LocationEntry::SetNextIndex() {
    // Wraps at the end: with three apps, index 2 becomes (2 + 1) % 3 = 0. The check for an empty
    // list avoids a division by zero.
    m_AppIndex = Apps.empty() ? 0 : (m_AppIndex + 1) % static_cast<int>(Apps.size());
}

std::string KeltoNetworkHubCampaignConfiguration::LocationEntry::GetSaveKey() const {
    // Type "Hub" gives "Hub_KELTO_NETWORK_CAMPAIGN_INDEX", so Type must be set before a position
    // is loaded or saved.
    return Strings::Replace(CampaignIndexSaveKey, "{0}", Type);
}

void KeltoNetworkHubCampaignConfiguration::LocationEntry::LoadAppCyclePosition() {
    if (KeltoNetworkHubCycle::CycleType(m_CycleType) != KeltoNetworkHubCycle::eType::ResumeCycle) {
        m_AppIndex = 0;
        return;
    }
    m_AppIndex = Saving::SaveManager::Instance()->Load(GetSaveKey(), m_AppIndex);
    // The list may have become shorter since the position was saved: a saved 4 with three apps
    // starts again at 0.
    if (m_AppIndex >= static_cast<int>(Apps.size()) || m_AppIndex < 0) m_AppIndex = 0;
}

void KeltoNetworkHubCampaignConfiguration::LocationEntry::SaveAppCyclePosition() {
    switch (KeltoNetworkHubCycle::CycleType(m_CycleType)) {
    case KeltoNetworkHubCycle::eType::ResumeCycle:
        // The index moves before it is saved, so the next session starts with the app after this
        // one.
        SetNextIndex();
        Saving::SaveManager::Instance()->Save(GetSaveKey(), m_AppIndex);
        break;
    // Moves in memory alone; LoadAppCyclePosition starts such a campaign at 0 again.
    case KeltoNetworkHubCycle::eType::SessionCycle: SetNextIndex(); break;
    case KeltoNetworkHubCycle::eType::NoCycle: m_AppIndex = 0; break;
    }
}

void KeltoNetworkHubCampaignConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // An empty document leaves the earlier campaigns and flags as they are, whereas one without
    // "Campaigns" ends with no campaigns.
    if (values.empty()) return;
    // Both flags are read before the campaigns because FromHashtable passes them on to FilterApps.
    // A document without this key turns it on, although the field starts as false.
    m_RePrioritizeInstalledApps = GetValue<bool>(values, "ReprioritizeInstalledApps", true);
    m_ShowInstalledApps = GetValue<bool>(values, "ShowInstalledApps", false);
    m_Locations.clear();
    const Hashtable* campaigns = FindTable(values, "Campaigns");
    if (!campaigns) return;
    for (const auto& [name, value] : *campaigns) {
        if (name != "Hub" && name != "Interstitial") continue;
        if (!KeltoNetworkDistributionUtility::IsAppAvailable(name)) continue;
        const Hashtable* table = value.AsTable();
        if (!table) continue;
        LocationEntry entry = LocationEntry::FromHashtable(*table, *this);
        // Type is needed for the save key and Apps for the range check, so the position is loaded
        // after both are filled.
        entry.Type = name;
        entry.LoadAppCyclePosition();
        m_Locations.push_back(std::make_shared<LocationEntry>(std::move(entry)));
    }
}

KeltoNetworkHubCampaignConfiguration::LocationEntry*
KeltoNetworkHubCampaignConfiguration::GetLocationByType(const std::string& locationType) {
    for (const auto& location : std::views::reverse(m_Locations))
        if (location->Type == locationType) return location.get();
    return nullptr;
}

std::vector<std::string>&
KeltoNetworkHubCampaignConfiguration::FilterApps(std::vector<std::string>& apps,
                                                 const KeltoNetworkHubCampaignConfiguration& config) {
    // The loop runs over a copy because it erases from and appends to the list itself.
    const std::vector<std::string> walk = apps;
    for (const std::string& app : walk) {
        if (AppFilter::IsAppInstalled(app)) {
            if (config.m_RePrioritizeInstalledApps) {
                // Moving to the end keeps installed apps in their relative order: A, B, C with A
                // and B installed becomes C, A, B. Duplicates of an installed app shrink to one,
                // since all copies are erased and one is added.
                std::erase(apps, app);
                apps.push_back(app);
            }
            if (!config.m_ShowInstalledApps) std::erase(apps, app);
        }
        if (!KeltoNetworkDistributionUtility::IsAppAvailable(app)) std::erase(apps, app);
    }
    // Pinning comes after the loop, so its result is not filtered again.
    KeltoStudiosAndroidPackageIds::PinApp(apps);
    return apps;
}

// The section names become the last part of the template path in KeltoNetworkHubMoreKelto::Cache.
// A new eLayout value needs an entry here, because GetLayoutFromType uses at(), which throws for a
// missing key.
KeltoNetworkHubLayoutConfiguration::KeltoNetworkHubLayoutConfiguration()
    : m_Layouts{{eLayout::VideoPopup, {eLayout::VideoPopup, {"VideoPopupTrigger"}}},
                {eLayout::ImagePopup, {eLayout::ImagePopup, {"ImagePopup"}}},
                {eLayout::LargeIcons, {eLayout::LargeIcons, {"LargeIcons"}}}} {}

const std::vector<KeltoNetworkHubLayoutConfiguration::eLayout>&
KeltoNetworkHubLayoutConfiguration::GetCandidates(Advertising::AdConfig::AdType adType) {
    static const std::vector<eLayout> buttonLayouts{eLayout::LargeIcons};
    static const std::vector<eLayout> staticLayouts{eLayout::ImagePopup};
    static const std::vector<eLayout> videoLayouts{eLayout::VideoPopup};
    if (adType == Advertising::AdConfig::AdType::Interstitial) return staticLayouts;
    if (adType == Advertising::AdConfig::AdType::HubButton) return buttonLayouts;
    // Other ad types all end up with the video layouts.
    return videoLayouts;
}

std::vector<KeltoNetworkHubLayoutConfiguration::eLayout>
KeltoNetworkHubLayoutConfiguration::FilterByLocationTargetedLayout(const Advertising::AdConfig::AdEntry& adEntry,
                                                                   std::vector<eLayout> layouts) {
    for (const auto& targeted : std::views::reverse(m_TargetedLocations))
        if (targeted.Location == adEntry.Location) return targeted.SupportedLayouts;
    return layouts;
}

KeltoNetworkHubLayoutConfiguration::Layout
KeltoNetworkHubLayoutConfiguration::GetRandomLayout(const Advertising::AdConfig::AdEntry& adEntry,
                                                    Advertising::AdConfig::AdType adType) const {
    const std::vector<eLayout> layouts = FilterByLocationTargetedLayout(adEntry, GetCandidates(adType));
    // Reached when a targeted location lists no layouts.
    if (layouts.empty()) return GetLayoutFromType(eLayout::VideoPopup);
    // A value of 0.5 with three layouts gives 1.5, cut to index 1. A value of 1.0 would give 3,
    // which min brings back to 2.
    const auto index =
        std::min(static_cast<std::size_t>(Random::Value() * static_cast<float>(layouts.size())), layouts.size() - 1);
    return GetLayoutFromType(layouts[index]);
}

bool KeltoNetworkHubLayoutConfiguration::IsValidLayout(eLayout layout, Advertising::AdConfig::AdType adType) {
    // Checks against the fixed candidates; targeted locations play no part.
    return std::ranges::count(GetCandidates(adType), layout) > 0;
}

}
