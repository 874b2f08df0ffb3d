/*
 * Fills an ad service's settings from its document and lets code add locations later. Loading
 * reads the plain switches and numbers first, because the location entries built afterwards take
 * over the exit-gate setting. Plain values missing from a document fall back to their defaults,
 * while missing lists keep what was loaded before. AddLocation works on the same location list
 * that a load may replace.
 */
#include "framework/ads/configurations/AdWrapperConfiguration.h"

#include "engine/core/Strings.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto::Advertising {

// The first entry of a name wins, and a second one is dropped with all its settings. Names are
// compared case-sensitively, so "Menu" and "menu" can both be present.
void AdWrapperConfiguration::AddLocation(const AdConfig::AdEntry& entry) {
    const bool known = std::ranges::any_of(
        m_Locations, [&](const AdConfig::AdEntry& location) { return location.Location == entry.Location; });
    if (!known) m_Locations.push_back(entry);
}

void AdWrapperConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // An empty document changes nothing, so earlier values stay instead of being reset to the
    // defaults.
    if (values.empty()) return;
    m_Enabled = GetValue(values, Keys::Enabled, false);
    m_SDKPrimaryID = GetValue(values, Keys::SDKPrimaryID, "");
    m_SDKSecondaryID = GetValue(values, Keys::SDKSecondaryID, "");
    m_TestModeEnabled = GetValue(values, Keys::TestModeEnabled, false);
    m_PreloadRequired = GetValue(values, Keys::PreloadRequired, Defaults::PreloadRequired);
    m_PreloadOnInitialize = GetValue(values, Keys::PreloadOnInitialize, false);
    m_MinutesBeforeFirstAd = GetValue(values, Keys::MinutesBeforeFirstAd, 0);
    m_SecondsBeforeFirstAdForSession = GetValue(values, Keys::SecondsBeforeFirstAdForSession, 0);
    m_UseAdvertisementButton = GetValue(values, Keys::UseAdvertisementButton, false);
    m_ShowExitGate = GetValue(values, Keys::ShowExitGate, Defaults::ShowExitGate);

    // Presence decides, not the value: a false under this key still wins over a true under the old
    // spelling.
    if (values.contains(Keys::InterstitialsFirstRun)) {
        m_InterstitialsFirstRun = GetValue(values, Keys::InterstitialsFirstRun, false);
    } else {
        m_InterstitialsFirstRun = GetValue(values, Keys::IntersitialsFirstRun, false);
        Log::Warning("One of your AdWrapper configs (AppLovin, Chartboost, MoPub, Vungle) is using the old, incorrect "
                     "spelling of 'IntersitialsFirstRun'. Please correct it to 'InterstitialsFirstRun'.");
    }
    m_AdHandlerWaitTime = GetValue(values, Keys::AdHandlerWaitTime, Defaults::AdHandlerWaitTime);
    m_AdHandlerCleanupTimer = GetValue(values, Keys::AdHandlerCleanupTimer, Defaults::AdHandlerCleanupTimer);

    std::vector<std::string> staticCountries;
    // Upper-cased for the comparison below, so "us" in the document matches a client code of "US".
    for (const std::string& country : GetArray<std::string>(values, Keys::ShowStaticInterstitialsOnly))
        staticCountries.push_back(Strings::ToUpper(country));

    if (const auto locations = values.find(Keys::Locations); locations != values.end()) {
        // An explicit null resets the list to one default entry, which is disabled and named
        // "Default". A value that is neither null nor a list leaves the present locations alone.
        if (locations->second.IsNull()) {
            m_Locations = {AdConfig::AdEntry::Empty()};
        } else if (const ArrayList* list = locations->second.AsList()) {
            const bool isStaticOnly =
                std::ranges::find(staticCountries, DataServerClient::GetClientCountryCode()) != staticCountries.end();
            m_Locations.clear();
            for (const JsonValue& item : *list) {
                // An item that is not a table still adds an entry, made of the defaults.
                AdConfig::AdEntry entry = AdConfig::AdEntry::FromHashtable(item.AsTable());
                entry.ShowExitGate = m_ShowExitGate;
                entry.EntryPoint = EnumName(AdType::Interstitial);
                // For a listed country the document's own type is overridden, so an entry written
                // as Video or Reward is served as Interstitial.
                if (isStaticOnly) entry.Type = EnumName(AdType::Interstitial);
                m_Locations.push_back(std::move(entry));
            }
        }
    }
    // The presence check keeps the earlier list when the key is missing; an empty list in the
    // document is what clears it.
    if (values.contains(Keys::IgnoreTimeLocations))
        m_IgnoreTimeLocations = GetArray<std::string>(values, Keys::IgnoreTimeLocations);
    if (values.contains(Keys::IgnoreFrequencies))
        m_IgnoreFrequencies = GetArray<std::string>(values, Keys::IgnoreFrequencies);
    if (values.contains(Keys::Parameters)) m_Parameters = GetArray<std::string>(values, Keys::Parameters);
}

}
