/*
 * Gathers the facts of one landing-page visit in static maps and lists and turns them into three
 * telemetry events. Values first go into m_DrawerTelemetry, and AddProperty then copies the chosen
 * keys into m_EventProperties, which is what gets logged. The two open events empty only the
 * properties, so the gathered values carry over to later events. CloseKNLandingPage works out the
 * tap and ownership figures, fills in defaults, logs, and empties all the shared state.
 */
#include "framework/crosspromo/network/DrawerUserActivity.h"

#include "engine/core/Strings.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/crosspromo/network/KeltoNetworkTelemetry.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::KeltoNetwork {

void DrawerUserActivity::AddTelemetry(const std::string& key, const std::string& value) {
    m_DrawerTelemetry.insert_or_assign(key, value);
}

// A key that was never recorded is skipped, so the event goes out without it rather than with an
// empty value.
void DrawerUserActivity::AddProperty(const std::string& key) {
    if (const auto found = m_DrawerTelemetry.find(key); found != m_DrawerTelemetry.end())
        m_EventProperties.insert_or_assign(key, found->second);
}

void DrawerUserActivity::IconTapped(const std::string& icon, const std::string& filename) {
    // Clearing first keeps the map at one entry, which the tap counts in the close report rely on.
    m_IconsTapped.clear();
    m_IconsTapped.insert_or_assign(icon, filename);
}

void DrawerUserActivity::PromptStore(const std::string& campaignToken) { m_CampaignTokens.push_back(campaignToken); }

void DrawerUserActivity::AddDrawerAppTappedPosition(const std::string& appPosition) {
    m_DrawerAppsTappedPosition.push_back(appPosition);
}

void DrawerUserActivity::SetDrawerAppsTappedPosition() {
    AddTelemetry(Keys::PositionGameTapped,
                 m_DrawerAppsTappedPosition.empty() ? NoTap : Strings::Join(m_DrawerAppsTappedPosition, ","));
}

std::string DrawerUserActivity::ListOfInstalledApps() {
    // An empty result stands both for a network that is not ready and for no known apps; callers
    // can't tell the two apart.
    if (!CoreServices::Get<IKeltoNetworkService>() || !KeltoNetworkService::IsReady()) return "";
    return KeltoNetworkService::GetUserTelemetry().ListOfInstalledApps;
}

std::vector<std::string> DrawerUserActivity::ListOfAppsOwned(const std::string& appsInstalled) {
    // Without this exit the owned count would depend on how Split treats an empty string.
    if (appsInstalled.empty()) return {};
    return Strings::Split(appsInstalled, ',');
}

void DrawerUserActivity::AddConnectionInfo() {
    TelemetryParameters connection;
    KeltoNetworkTelemetry::SetConnectionStatus(connection);
    // Every connection value is recorded, but only the status and type are copied into the event.
    for (const auto& [key, value] : connection)
        AddTelemetry(key, value);
    AddProperty(Keys::ConnectionStatus);
    AddProperty(Keys::ConnectionType);
}

// Records the count and the list together so that they agree: "A,B" gives "2" and "A,B", while no
// apps give "0" and NoApps. The list is returned so that the close report can match it against the
// tapped icon.
std::vector<std::string> DrawerUserActivity::PutOwnedApps() {
    std::vector<std::string> owned = ListOfAppsOwned(ListOfInstalledApps());
    AddTelemetry(Keys::NbAppsOwned, Strings::ToText(owned.size()));
    AddTelemetry(Keys::ListAppsOwned, owned.empty() ? NoApps : Strings::Join(owned, ","));
    return owned;
}

void DrawerUserActivity::PutDefault(const std::string& key, const std::string& value) {
    if (!m_DrawerTelemetry.contains(key)) AddTelemetry(key, value);
}

void DrawerUserActivity::LogAndClearProperties(const char* eventName) {
    KeltoTelemetry::LogEvent(eventName, m_EventProperties);
    // Properties left here would show up in the next event, since AddProperty only adds or
    // replaces.
    m_EventProperties.clear();
}

void DrawerUserActivity::OpenKNDrawer() {
    // Icons recorded before the drawer opened are kept; the placeholders only fill a gap, and they
    // stay recorded for later events.
    if (!m_DrawerTelemetry.contains(Keys::ListIconsDisplayed)) {
        AddTelemetry(Keys::ListIconsDisplayed, NoApps);
        AddTelemetry(Keys::NbIconsDisplayed, "0");
    }
    for (const char* key : {Keys::EntryPoint, Keys::ListIconsDisplayed, Keys::NbIconsDisplayed})
        AddProperty(key);
    PutOwnedApps();
    AddProperty(Keys::NbAppsOwned);
    AddProperty(Keys::ListAppsOwned);
    LogAndClearProperties("OpenKNDrawer");
}

void DrawerUserActivity::OpenKNPromptDrawer() {
    for (const char* key : {Keys::EntryPoint, Keys::AppName, Keys::AppNameDetails, Keys::AppPosition,
                            Keys::ListIconsDisplayed, Keys::NbIconsDisplayed})
        AddProperty(key);
    const std::string installed = ListOfInstalledApps();
    // The name is looked up among the properties, so the copy loop above has to run first. With no
    // name or no installed list the answer is "false".
    const auto appName = m_EventProperties.find(Keys::AppName);
    const bool isInstalled =
        !installed.empty() && appName != m_EventProperties.end() && Strings::Contains(installed, appName->second);
    AddTelemetry(Keys::AppCurrentlyInstalled, isInstalled ? "true" : "false");
    AddProperty(Keys::AppCurrentlyInstalled);
    LogAndClearProperties("OpenKNPromptDrawer");
}

void DrawerUserActivity::CloseKNLandingPage() {
    SetDrawerAppsTappedPosition();
    std::vector<std::string> icons, details;
    for (const auto& [icon, filename] : m_IconsTapped) {
        icons.push_back(icon);
        details.push_back(filename);
    }
    AddTelemetry(Keys::NbIconsTapped, Strings::ToText(m_IconsTapped.size()));
    AddTelemetry(Keys::ListIconsTapped, icons.empty() ? NoTap : Strings::Join(icons, ","));
    AddTelemetry(Keys::ListIconsTappedDetails, details.empty() ? NoTap : Strings::Join(details, ","));
    AddTelemetry(Keys::CampaignName, m_CampaignTokens.empty() ? NoTap : Strings::Join(m_CampaignTokens, ","));
    const std::vector<std::string> owned = PutOwnedApps();
    // Counts the owned codes that match the tapped icon, so a tap on an app that isn't owned gives
    // "0".
    const auto tappedOwned =
        std::ranges::count_if(owned, [](const std::string& app) { return m_IconsTapped.contains(app); });
    AddTelemetry(Keys::NbIconsTappedOwned, Strings::ToText(tappedOwned));
    AddProperty(Keys::ListAppsOwned);

    // Defaults must come after the visit's own values and before the check below, whose at() would
    // throw if DrawerDisplayed were absent.
    PutDefault(Keys::CloseReason, "Play");
    PutDefault(Keys::EarlyConceptResponse, "N/A");
    PutDefault(Keys::Duration, "0");
    PutDefault(Keys::DrawerDisplayed, "false");
    // When the drawer wasn't shown, any icon list recorded earlier in the visit is overwritten, so
    // the report names no icons as displayed.
    if (!m_DrawerTelemetry.contains(Keys::ListIconsDisplayed) ||
        m_DrawerTelemetry.at(Keys::DrawerDisplayed) == "false") {
        AddTelemetry(Keys::ListIconsDisplayed, NoApps);
        AddTelemetry(Keys::NbIconsDisplayed, "0");
    }
    for (const char* key : {Keys::EntryPoint, Keys::NbIconsTapped, Keys::ListIconsDisplayed, Keys::NbIconsDisplayed,
                            Keys::ListAppsOwned, Keys::NbAppsOwned, Keys::ListIconsTapped, Keys::ListIconsTappedDetails,
                            Keys::CampaignName, Keys::NbIconsTappedOwned, Keys::Duration, Keys::DrawerDisplayed,
                            Keys::CloseReason, Keys::EarlyConceptResponse, Keys::PositionGameTapped})
        AddProperty(key);
    AddConnectionInfo();
    KeltoTelemetry::LogEvent("CloseLandingPage", m_EventProperties);
    // The state is static and outlives the page. A leftover value such as the close reason would
    // stop PutDefault from applying on the next visit.
    m_IconsTapped.clear();
    m_DrawerTelemetry.clear();
    m_CampaignTokens.clear();
    m_DrawerAppsTappedPosition.clear();
    m_EventProperties.clear();
}

}
