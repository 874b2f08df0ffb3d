/*
 * Declares a purely static recorder, so any part of the landing page can add facts without holding
 * an object, and one visit at a time is tracked. Callers feed it through AddTelemetry, IconTapped,
 * PromptStore and AddDrawerAppTappedPosition, then call the report method for the moment reached.
 * CloseKNLandingPage has to come last, because it empties what the others gathered. Nothing here
 * takes a lock.
 */
#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::KeltoNetwork {

/// What happens on the landing page and in its drawer during one visit, reported when the drawer opens, when a
/// store page opens from it, and when the page closes. The close report clears everything for the next visit.
class DrawerUserActivity {
public:
    // These strings serve both as map keys and as the parameter names in the logged events, so
    // changing one changes the reported data.
    struct Keys {
        static constexpr const char* EntryPoint = "entry_point";
        static constexpr const char* NbIconsTapped = "nb_icons_tapped";
        static constexpr const char* ListIconsTapped = "list_icons_tapped";
        static constexpr const char* ListIconsTappedDetails = "list_icons_tapped_details";
        static constexpr const char* CampaignName = "campaign_name";
        static constexpr const char* NbIconsTappedOwned = "nb_icons_tapped_owned";
        static constexpr const char* Duration = "duration";
        static constexpr const char* CloseReason = "close_reason";
        static constexpr const char* DrawerDisplayed = "drawer_displayed";
        static constexpr const char* ConnectionStatus = "connection_status";
        static constexpr const char* ConnectionType = "connection_type";
        static constexpr const char* AppName = "app_name";
        static constexpr const char* AppNameDetails = "app_name_details";
        static constexpr const char* NbIconsDisplayed = "nb_icons_displayed";
        static constexpr const char* ListIconsDisplayed = "list_icons_displayed";
        static constexpr const char* AppPosition = "app_position";
        static constexpr const char* AppCurrentlyInstalled = "app_currently_installed";
        static constexpr const char* ListAppsOwned = "list_apps_owned";
        static constexpr const char* NbAppsOwned = "nb_apps_owned";
        static constexpr const char* EarlyConceptResponse = "early_concept_response";
        static constexpr const char* PositionGameTapped = "position_game_tapped";
    };
    // Reported in place of an empty tap, position or campaign list.
    static constexpr const char* NoTap = "NoTap";
    // Reported in place of an empty list, for owned apps and for displayed icons alike.
    static constexpr const char* NoApps = "NoApps";

    /// A later value replaces an earlier one.
    static void AddTelemetry(const std::string& key, const std::string& value);
    /// Only the latest tap is kept.
    static void IconTapped(const std::string& icon, const std::string& filename);
    // Tokens add up over the visit, repeats included, and are reported joined by commas as the
    // campaign name.
    static void PromptStore(const std::string& campaignToken);
    static void AddDrawerAppTappedPosition(const std::string& appPosition);

    // Codes joined by commas, taken from the network's user telemetry.
    static std::string ListOfInstalledApps();
    static std::vector<std::string> ListOfAppsOwned(const std::string& appsInstalled);

    static void OpenKNDrawer();
    // Reads the app name, details and position from the recorded telemetry, so they must be added
    // before this call.
    static void OpenKNPromptDrawer();
    static void CloseKNLandingPage();

    // A reference to the live map: later calls change it, and the close report empties it.
    static const TelemetryParameters& GetDrawerTelemetry() { return m_DrawerTelemetry; }

private:
    static void AddProperty(const std::string& key);
    static void AddConnectionInfo();
    static void SetDrawerAppsTappedPosition();
    static std::vector<std::string> PutOwnedApps();
    // Writes only when the key is absent, unlike AddTelemetry.
    static void PutDefault(const std::string& key, const std::string& value);
    static void LogAndClearProperties(const char* eventName);

    // Everything recorded during the visit; an event receives only the keys copied out of it.
    static inline TelemetryParameters m_DrawerTelemetry;
    // The parameters of the event being built, emptied after each report.
    static inline TelemetryParameters m_EventProperties;
    // Icon code to file name, with at most one entry.
    static inline TelemetryParameters m_IconsTapped;
    static inline std::vector<std::string> m_CampaignTokens;
    static inline std::vector<std::string> m_DrawerAppsTappedPosition;
};

}
