/*
 * Turns the hub button's JSON settings into the app list, the locations and the texture addresses
 * that the button works with. LoadFromJsonFile reads the plain values first, because they steer
 * how the app list is then reordered, filtered and cut. The texture addresses are derived last,
 * from the finished list. Location tables become entries through FromHashtable, which fills gaps
 * from the shared empty entry.
 */
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonConfiguration.h"

#include "engine/core/Strings.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/hub/button/HubButtonSupport.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/crosspromo/network/KeltoNetworkDistributionConfiguration.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/data/json/JsonFile.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButtonConfiguration, FilterableConfiguration);

const KeltoNetworkHubButtonConfig::LocationEntry& KeltoNetworkHubButtonConfig::LocationEntry::Empty() {
    // Built once on first use and handed out by const reference; FromHashtable copies it before
    // changing anything.
    static const LocationEntry empty;
    return empty;
}

KeltoNetworkHubButtonConfig::LocationEntry
KeltoNetworkHubButtonConfig::LocationEntry::FromHashtable(const Hashtable& table) {
    LocationEntry entry = Empty();
    entry.AppCycleTimeInSecs = GetValue<int>(table, AppCycleTimeInSecondsKey, entry.AppCycleTimeInSecs);
    entry.CycleStartDelayInSecs = GetValue<int>(table, CycleStartDelayInSecondsKey, entry.CycleStartDelayInSecs);
    // The flags must be JSON booleans; anything else keeps the empty entry's value.
    if (const JsonValue* flag = FindValue(table, EnabledForFreeUserKey); flag && flag->AsBool())
        entry.EnabledForFreeUser = *flag->AsBool();
    if (const JsonValue* flag = FindValue(table, EnabledForPaidUserKey); flag && flag->AsBool())
        entry.EnabledForPaidUser = *flag->AsBool();
    if (const JsonValue* offset = FindValue(table, ButtonOffsetPercentageKey))
        entry.ButtonOffsetPercentage = offset->ToString();
    // The types are replaced as a whole, and only when the key holds a list; otherwise those of
    // the empty entry stay.
    if (FindValue(table, "ButtonTypes")) {
        if (const ArrayList* types = FindList(table, "ButtonTypes")) {
            entry.ButtonTypes.clear();
            for (const JsonValue& type : *types)
                entry.ButtonTypes.push_back(type.ToString());
        }
    }
    return entry;
}

OrderedMap<std::string, JsonValue> KeltoNetworkHubButtonConfig::LocationEntry::ToList() const {
    return {{AppCycleTimeInSecondsKey, AppCycleTimeInSecs},
            {CycleStartDelayInSecondsKey, CycleStartDelayInSecs},
            {EnabledForFreeUserKey, EnabledForFreeUser},
            {EnabledForPaidUserKey, EnabledForPaidUser}};
}

const Hashtable& KeltoNetworkHubButtonConfiguration::GetDefaultLocations() {
    static const Hashtable locations{{"MainMenu", nullptr}, {"InGame", nullptr}};
    return locations;
}

void KeltoNetworkHubButtonConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // A file without values leaves the present settings untouched instead of resetting them to the
    // defaults below.
    if (values.empty()) return;
    m_ShowExitGate = GetValue<bool>(values, "ShowExitGate", true);
    m_UseButtonAgeGate = GetValue<bool>(values, "UseButtonAgeGate", false);
    m_StandardImageResolution = GetValue<int>(values, "StandardImageResolution", 128);
    m_FetchFromServerInHours = GetValue<int>(values, "FetchFromServerInHours", 24);
    m_ReprioritizeInstalledApps = GetValue<bool>(values, "ReprioritizeInstalledApps", true);
    m_IconCountToReprioritizeInstalledApps = GetValue<int>(values, "IconCountToReprioritizeInstalledApps", 5);
    m_MaxNbIconToShow = GetValue<int>(values, "MaxNbIconToShow", 0);
    m_CycleType = GetValue<std::string>(values, "CycleType", "NoCycle");
    m_Mask = GetValue<std::string>(values, "Mask", "");
    m_Outline = GetValue<std::string>(values, "Outline", "");

    if (const ArrayList* apps = FindList(values, "Apps")) {
        m_Apps.clear();
        for (const JsonValue& app : *apps)
            m_Apps.push_back(app.ToString());
        if (m_ReprioritizeInstalledApps) {
            const std::string installed = DrawerUserActivity::ListOfInstalledApps();
            std::vector<std::string> installedEntries;
            std::erase_if(m_Apps, [&](const std::string& entry) {
                if (!Strings::Contains(installed, AppCodeOf(entry))) return false;
                // Copied aside before the erase drops it, so the entry can be put back at the end
                // of the list.
                installedEntries.push_back(entry);
                return true;
            });
            // Installed apps return only when too few others are left. With a limit of 5, 6 apps
            // of which 2 are installed leave 4, so the 2 go to the end; 8 apps with 2 installed
            // leave 6, and the 2 stay out. The count is taken before unavailable apps are removed.
            if (static_cast<int>(m_Apps.size()) < m_IconCountToReprioritizeInstalledApps)
                m_Apps.insert(m_Apps.end(), installedEntries.begin(), installedEntries.end());
        }
        std::erase_if(m_Apps,
                      [](const std::string& entry) { return !KeltoNetworkDistributionUtility::IsAppAvailable(entry); });
        // Cutting comes last, so unavailable apps take up no place and installed ones at the end
        // go first. A maximum of 0 means no limit.
        if (m_MaxNbIconToShow > 0 && static_cast<int>(m_Apps.size()) > m_MaxNbIconToShow)
            m_Apps.resize(m_MaxNbIconToShow);
    }
    if (const ArrayList* animations = FindList(values, "SimpleAnimations")) {
        SimpleAnimations.clear();
        for (const JsonValue& name : *animations)
            SimpleAnimations.push_back({name.ToString(), false});
    }
    if (FindValue(values, "ComplexAnimations"))
        Vevazez::LogError("Unsupported animation type, please switch to simple animation");
    if (m_FetchFromServerInHours < 1) m_FetchFromServerInHours = 1;
    const Hashtable* locations = FindTable(values, "Locations");
    // The defaults stand in only when no table is given. An empty table stays empty, which
    // ApplyOverrides takes as a sign to remove the button.
    m_Locations = locations ? *locations : GetDefaultLocations();
    m_TextureUris = GetRemoteTextureUris(m_Apps, m_Mask, m_Outline);
}

void KeltoNetworkHubButtonConfiguration::ApplyOverrides(JsonFile& jsonFile, const Hashtable& overrides) {
    FilterableConfiguration::ApplyOverrides(jsonFile, overrides);
    // Checked after the base call, so it sees the locations as that call leaves them. Locations
    // that were never set do not remove the button.
    if (m_Locations && m_Locations->empty())
        KeltoNetworkHubButtonManager::Instance()->RemoveKeltoNetworkHubButton(true);
}

std::vector<std::string> KeltoNetworkHubButtonConfiguration::GetRemoteTextureUris(const std::vector<std::string>& apps,
                                                                                  const std::string& maskPath,
                                                                                  const std::string& outlinePath) {
    std::vector<std::string> uris;
    // Mask and outline are added once per app, so the list may repeat addresses: two apps with one
    // creative each, a mask and an outline give 6 entries. Without apps it is empty, even if a
    // mask is set.
    for (const std::string& app : apps) {
        if (const auto* metadata = KeltoNetworkCreativesConfiguration::GetAppMetadata(app);
            metadata && metadata->IconURIInfo)
            for (const auto& creative : metadata->IconURIInfo->Creatives)
                uris.push_back(UriExtensions::BuildAssetUri(creative.URI));
        if (!maskPath.empty()) uris.push_back(UriExtensions::BuildAssetUri(maskPath));
        if (!outlinePath.empty()) uris.push_back(UriExtensions::BuildAssetUri(outlinePath));
    }
    return uris;
}

std::vector<KeltoNetworkHubButtonConfig::LocationEntry>
KeltoNetworkHubButtonConfiguration::GetLocationEntries(const Hashtable& hashtable) {
    std::vector<KeltoNetworkHubButtonConfig::LocationEntry> entries;
    // Values that are not tables are skipped and the names are not passed on, so an entry's index
    // does not tell its location.
    for (const auto& [name, value] : hashtable)
        if (const Hashtable* table = value.AsTable())
            entries.push_back(KeltoNetworkHubButtonConfig::LocationEntry::FromHashtable(*table));
    return entries;
}

std::string KeltoNetworkHubButtonConfiguration::ExpandIconName(const std::string& app) {
    auto* metadata = KeltoNetworkCreativesConfiguration::GetAppMetadata(app);
    // An app without metadata and one for which no address is selected both give an empty text, so
    // callers cannot tell them apart.
    if (!metadata) return "";
    return KeltoNetworkCreativesConfiguration::AppMetadata::SetWeightSelectedURI(metadata->IconURIInfo).value_or("");
}

}
