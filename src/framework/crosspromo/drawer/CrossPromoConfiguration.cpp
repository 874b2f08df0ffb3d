/*
 * Reads the drawer's JSON document into settings, locations and an ordered list of apps.
 * LoadFromJsonFile reads the plain settings first because the app filters depend on them, then
 * merges the locations, filters the apps, moves installed ones to the back and lets
 * FilterAppsByCycleType choose which app leads. SaveAppCycleSettings stores the position from
 * which a resuming cycle continues. App entries hold just a code and ask the creatives for
 * everything else.
 */
#include "framework/crosspromo/drawer/CrossPromoConfiguration.h"

#include "engine/render/Texture2D.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubCycle.h"
#include "framework/crosspromo/network/AppsQueryService.h"
#include "framework/crosspromo/network/KeltoNetworkDistributionConfiguration.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/data/json/JsonFile.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto::CrossPromo {

REGISTER_TYPE(CrossPromoConfiguration, FilterableConfiguration);

namespace {

using Creatives = KeltoNetwork::Hub::KeltoNetworkCreativesConfiguration;
using Cycle = KeltoNetwork::Hub::KeltoNetworkHubCycle;

// T is deduced from both the field and the default, so the two types must match exactly: a float
// field needs 1.0f and a string field needs std::string("AD"), or the call does not compile.
template <class T>
void ReadInto(const Hashtable& values, const char* key, T& field, T defaultValue) {
    field = GetValue<T>(values, key, std::move(defaultValue));
}

}

// The defaults repeat the member initializers in the header, so a location built from an empty
// table matches a default one; change both together. The two current counters are not read and
// start at 0, and AddLocationEntries carries them over.
CrossPromoLocation::CrossPromoLocation(const Hashtable& table) {
    ReadInto(table, Keys::ENABLED, Enabled, true);
    ReadInto(table, Keys::SKIP_UNTIL_SESSION_COUNT, SkipUntilSessionCount, 0);
    ReadInto(table, Keys::FREQUENCY_COUNT_TYPE, FrequencyCountType, FrequencyType::LAUNCHES);
    ReadInto(table, Keys::TRAY_CLOSED_UNTIL_COUNT, TrayClosedUntilCount, 0);
    ReadInto(table, Keys::TRAY_HIDDEN_UNTIL_COUNT, TrayHiddenUntilCount, 2);
    ReadInto(table, Keys::TRAY_OPEN_FREQUENCY, TrayOpenFrequency, 1);
    ReadInto(table, Keys::MAX_COUNT_START_OPEN_PER_SESSION, MaxCountTrayOpenPerSession, 0);
    ReadInto(table, Keys::MAX_COUNT_AVAILABLE_PER_SESSION, MaxCountTrayAvailablePerSession, 0);
    ReadInto(table, Keys::ALLOW_TRAY_TO_CLOSE, AllowTrayToClose, false);
    ReadInto(table, Keys::TRAY_ORIENTATION, TrayOrientation, eScreenPosition::BOTTOM);
    ReadInto(table, Keys::DisableStoreTrigger, DisableStoreTrigger, false);
}

bool CrossPromoAppData::HasAppMetadata() const { return Creatives::GetAppMetadata(m_AppAcronym) != nullptr; }

// Empty both when the app has no metadata and when its metadata has no store key; HasAppMetadata
// tells the two apart.
std::optional<std::string> CrossPromoAppData::GetStoreKey() const {
    const auto* metadata = Creatives::GetAppMetadata(m_AppAcronym);
    return metadata ? metadata->StoreKey : std::nullopt;
}

std::optional<std::string> CrossPromoAppData::GetAppFullTitle() const {
    const auto* metadata = Creatives::GetAppMetadata(m_AppAcronym);
    return metadata ? metadata->EndCardText : std::nullopt;
}

std::optional<std::string> CrossPromoAppData::GetTrayIconImagePath() const {
    const auto* metadata = Creatives::GetAppMetadata(m_AppAcronym);
    return metadata ? metadata->GetIconURI() : std::nullopt;
}

bool CrossPromoAppData::GetCheckUserInterest() const {
    const auto* metadata = Creatives::GetAppMetadata(m_AppAcronym);
    return metadata && metadata->CheckUserInterest;
}

// The result lands in the metadata that the creatives own, not in this object, so it shows for
// each CrossPromoAppData with the same code.
void CrossPromoAppData::CalculateWeightedCreative() {
    auto* metadata = Creatives::GetAppMetadata(m_AppAcronym);
    if (metadata && metadata->IconURIInfo) metadata->IconURIInfo->CalculateWeightedCreative();
}

// Image starts as a texture of 0 by 0 rather than null, so it can be dereferenced before a
// download has filled it.
CrossPromoImageData::CrossPromoImageData(eDownloadResult result, std::string url, std::string filename)
    : Image(std::make_shared<Texture2D>(0, 0, eTextureFormat::ARGB32, false)), Result(result), Url(std::move(url)),
      Filename(std::move(filename)) {}

void CrossPromoConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // An empty document changes nothing: the settings, locations and apps of the previous load
    // stay.
    if (values.empty()) return;
    // Each setting is assigned on every load, so a key that is absent falls back to the default
    // given here and not to the value of the previous document.
    ReadInto(values, "Enabled", Enabled, true);
    ReadInto(values, "SkipLandingPage", SkipLandingPage, false);
    ReadInto(values, "ShowAgeGate", ShowAgeGate, false);
    ReadInto(values, "ShowAgeGateImage", ShowAgeGateImage, true);
    ReadInto(values, "AgeGateMessageDisplayDelay", AgeGateMessageDisplayDelay, 1.0f);
    ReadInto(values, "AutoOpenTime", AutoOpenTime, 15.0f);
    ReadInto(values, "StandardImageResolution", StandardImageResolution, 128);
    ReadInto(values, "CrossPromoSceneFadeInTime", CrossPromoSceneFadeInTime, 1.0f);
    ReadInto(values, "AppCampaignToken", AppCampaignToken, std::string());
    ReadInto(values, "ProviderToken", ProviderToken, std::string());
    ReadInto(values, "TrayTargetAspectRatio", TrayTargetAspectRatio, 1.333333f);
    ReadInto(values, "TrayScaler", TrayScaler, 1.0f);
    ReadInto(values, "AdTextLocalizationKey", AdTextLocalizationKey, std::string("AD_WORD"));
    ReadInto(values, "AdText", AdText, std::string("AD"));
    ReadInto(values, "AdTextPosition", AdTextPosition, eAdTextPosition::LEFT);
    ReadInto(values, "HideTrayIfNoContent", HideTrayIfNoContent, false);
    ReadInto(values, "TrayPopUpTime", TrayPopUpTime, 0.3f);
    ReadInto(values, "DisableAppButtonUntilLoaded", DisableAppButtonUntilLoaded, false);
    ReadInto(values, "ReprioritizeInstalledApps", ReprioritizeInstalledApps, true);
    ReadInto(values, "ShowInstalledApps", ShowInstalledApps, false);
    // The key in the document differs from the member's name, as it also does for
    // SuppressExitGate, MaskImagePath and HighlightImagePath.
    ReadInto(values, "MaxNbIconToShow", MaxNbIconInTray, 0);
    ReadInto(values, "AutoScrollingEnabled", AutoScrollingEnabled, true);
    ReadInto(values, "CycleType", CycleType, std::string("NoCycle"));
    ReadInto(values, "SuppressExitGateOnSuccess", SuppressExitGate, true);
    ReadInto(values, "DestroyCrossPromoOnDisable", DestroyCrossPromoOnDisable, true);
    ReadInto(values, "Mask", MaskImagePath, std::string());
    ReadInto(values, "Highlight", HighlightImagePath, std::string());

    if (const Hashtable* locations = FindTable(values, Keys::LOCATIONS)) AddLocationEntries(*locations);

    // Unlike the locations, the apps are rebuilt from nothing, so one that has left the document
    // disappears.
    m_AppDetails.clear();
    if (const ArrayList* apps = FindList(values, Keys::APP_DETAILS))
        for (const JsonValue& entry : *apps) {
            const std::string* code = entry.AsText();
            // Entries that are not text are skipped, and a repeated code keeps its first place.
            if (!code || m_AppDetails.contains(*code)) continue;
            if (!ShowInstalledApps && KeltoNetwork::AppFilter::IsAppInstalled(*code)) continue;
            if (!KeltoNetwork::KeltoNetworkDistributionUtility::IsAppAvailable(*code)) continue;
            // The cap counts apps already accepted, so rejected ones use up no place. With a cap
            // of 2 and A, B, C, D listed, where A is rejected as installed, B and C remain. 0
            // means no cap.
            if (MaxNbIconInTray != 0 && static_cast<int>(m_AppDetails.size()) >= MaxNbIconInTray) continue;
            if (!Creatives::GetAppMetadata(*code)) continue;
            m_AppDetails.insert_or_assign(*code, CrossPromoAppData(*code));
        }
    // FilterAppsByCycleType takes a remainder by the number of apps, so it must not run on an
    // empty list.
    if (m_AppDetails.empty()) return;

    if (ReprioritizeInstalledApps) {
        OrderedMap<std::string, CrossPromoAppData> reordered;
        // Two passes, first over the apps not installed and then over the installed ones, keep the
        // document's order within each group. If A and C of A, B, C, D are installed, the result
        // is B, D, A, C.
        for (const bool installed : {false, true})
            for (const auto& [code, app] : m_AppDetails)
                if (KeltoNetwork::AppFilter::IsAppInstalled(code) == installed) reordered.insert_or_assign(code, app);
        m_AppDetails = std::move(reordered);
    }
    // A changed document is read twice, before and after its filters; the cycle moves on once for it.
    const std::string document = KeltoJson::JSONEncode(values);
    // The encoded text of the last document is the memory here: reading the same values again
    // leaves a session cycle where it was. The first load is compared with an empty string and so
    // counts as new.
    const bool isNewDocument = document != m_LastCycledDocument;
    m_LastCycledDocument = document;
    FilterAppsByCycleType(isNewDocument);
}

// Merges by name. A location missing from the new document is kept, and an entry that is not a
// table is ignored.
void CrossPromoConfiguration::AddLocationEntries(const Hashtable& locations) {
    for (const auto& [name, value] : locations) {
        const Hashtable* table = value.AsTable();
        if (!table) continue;
        CrossPromoLocation location(*table);
        if (const auto old = m_Locations.find(name); old != m_Locations.end()) {
            // The new settings replace the old ones, but the counts of this run move across.
            // Without this, a reload would start the per-session limits again from 0.
            location.CurrentCountTrayStartedOpen = old->second.CurrentCountTrayStartedOpen;
            location.CurrentCountTrayWasAvailable = old->second.CurrentCountTrayWasAvailable;
        }
        m_Locations.insert_or_assign(name, location);
    }
}

// Needs at least one app in m_AppDetails.
void CrossPromoConfiguration::FilterAppsByCycleType(bool isNewDocument) {
    m_ReorderedAppList.clear();
    const int count = static_cast<int>(m_AppDetails.size());
    switch (Cycle::CycleType(CycleType)) {
    case Cycle::eType::ResumeCycle:
        m_AppIndex = Saving::SaveManager::Instance()->Load(Keys::APP_POSITION_SAVE_KEY, m_AppIndex);
        break;
    case Cycle::eType::SessionCycle:
        // With three apps the index runs 0, 1, 2, 0, one step for each changed document.
        if (isNewDocument) m_AppIndex = (m_AppIndex + 1) % count;
        break;
    case Cycle::eType::NoCycle: m_AppIndex = 0; break;
    }
    // A saved or earlier index may come from a longer list: 4 with three apps left becomes 0. The
    // rotation below needs an index inside the list.
    if (m_AppIndex >= count || m_AppIndex < 0) m_AppIndex = 0;

    std::vector<std::string> codes;
    for (const auto& [code, app] : m_AppDetails)
        codes.push_back(code);
    // Index 1 turns A, B, C, D into B, C, D, A, so the chosen app leads and the others follow in
    // their order.
    std::ranges::rotate(codes, codes.begin() + m_AppIndex);
    m_ReorderedAppList = codes;

    KeltoNetwork::KeltoStudiosAndroidPackageIds::PinApp(m_ReorderedAppList);

    OrderedMap<std::string, CrossPromoAppData> ordered;
    // The map is rebuilt from the list as it stands after PinApp. Each code in it must still be a
    // key of m_AppDetails, because at() does not add missing ones.
    for (const std::string& code : m_ReorderedAppList)
        ordered.insert_or_assign(code, m_AppDetails.at(code));
    m_AppDetails = std::move(ordered);
}

// Only a resuming cycle moves on, by one per call: with four apps, index 3 becomes 0. With no apps
// there is nothing to wrap by, and the next load that has apps brings the index back into range.
// The index is saved for the other cycle types too, but only ResumeCycle loads it.
void CrossPromoConfiguration::SaveAppCycleSettings() {
    if (Cycle::CycleType(CycleType) == Cycle::eType::ResumeCycle)
        m_AppIndex = m_AppDetails.empty() ? m_AppIndex + 1 : (m_AppIndex + 1) % static_cast<int>(m_AppDetails.size());
    Saving::SaveManager::Instance()->Save(Keys::APP_POSITION_SAVE_KEY, m_AppIndex);
}

// Only the default location is asked; false when the document never listed it.
bool CrossPromoConfiguration::GetDisableStoreTrigger() const {
    const auto found = m_Locations.find(DefaultLocation);
    return found != m_Locations.end() && found->second.DisableStoreTrigger;
}

// The pointer leads into m_AppDetails and must not be kept across a load, which clears and
// rebuilds that map.
CrossPromoAppData* CrossPromoConfiguration::Item(const std::string& appCode) {
    auto found = m_AppDetails.find(appCode);
    return found == m_AppDetails.end() ? nullptr : &found.value();
}

std::vector<std::string> CrossPromoConfiguration::GetTextureUris() const {
    std::vector<std::string> uris;
    for (const auto& [code, app] : m_AppDetails)
        if (const auto* metadata = Creatives::GetAppMetadata(code); metadata && metadata->IconURIInfo)
            for (const auto& creative : metadata->IconURIInfo->Creatives) {
                // Before the network service exists there is no address to fetch.
                if (const std::string uri = KeltoNetwork::UriExtensions::BuildAssetUri(creative.URI); !uri.empty())
                    uris.push_back(uri);
            }
    if (!MaskImagePath.empty()) uris.push_back(KeltoNetwork::UriExtensions::BuildAssetUri(MaskImagePath));
    if (!HighlightImagePath.empty()) uris.push_back(KeltoNetwork::UriExtensions::BuildAssetUri(HighlightImagePath));
    return uris;
}

}
