/*
 * Gathers facts about a hub or interstitial visit and sends them as telemetry events. Callers
 * record values, displayed and tapped creatives, tokens and positions as they happen, all in
 * static state shared by the whole hub. Each event method empties the event's properties, works
 * out the derived values, copies the keys it wants out of the hub table and logs them. A derived
 * value must therefore be set before its key is copied, or the event carries an older value or
 * Unknown. The two close events also wipe the record, so the next visit starts afresh.
 */
#include "framework/crosspromo/hub/UserActivity.h"

#include "engine/core/Strings.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/downloads/requests/CachedDownloadRequest.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::KeltoNetwork::Hub {

namespace {

// Keys and values are read in the table's own order, so the lists of games and creatives made from
// one table correspond entry by entry, as long as no creative is dropped by stripping.
std::vector<std::string> KeysOf(const TelemetryParameters& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table)
        keys.push_back(key);
    return keys;
}

std::vector<std::string> ValuesOf(const TelemetryParameters& table) {
    std::vector<std::string> values;
    for (const auto& [key, value] : table)
        values.push_back(value);
    return values;
}

// The fallback depends on the number of pieces and not on their text: one app with an empty
// creative gives an empty string, not the fallback.
std::string JoinOr(const std::vector<std::string>& pieces, const char* fallback) {
    return pieces.empty() ? std::string(fallback) : Strings::Join(pieces, ",");
}

}

void UserActivity::AddToHubTelemery(const std::string& key, const std::string& value) {
    m_HubTelemetry.insert_or_assign(key, value);
}

// Expects a key that has been recorded, as at() throws for an absent one. AddProperty is the
// lookup that tolerates gaps.
const std::string& UserActivity::GetValueForKey(const std::string& key) { return m_HubTelemetry.at(key); }

// Copies the value as it stands now, so later changes to the hub table do not reach the event. A
// key never recorded is sent as Unknown and not left out.
void UserActivity::AddProperty(const std::string& key) {
    const auto found = m_HubTelemetry.find(key);
    m_EventProperties.insert_or_assign(key, found == m_HubTelemetry.end() ? std::string(Unknown) : found->second);
}

void UserActivity::AddProperties(std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        AddProperty(key);
}

// Keeps one creative for each app, so showing an app again replaces its entry and does not raise
// the displayed count. With clear set, the earlier apps are forgotten first.
void UserActivity::CreativesDisplayed(const std::string& appName, const std::string& creative, bool clear) {
    if (clear) m_CreativesDisplayed.clear();
    m_CreativesDisplayed.insert_or_assign(appName, creative);
}

// Starts over at each tap, so the record holds just the latest tapped app and its creative.
void UserActivity::CreativesTapped(const std::string& appName, const std::string& creative) {
    m_CreativesTapped.clear();
    m_CreativesTapped.insert_or_assign(appName, creative);
}

// Unlike the creative tables this list keeps repeats: two prompts with the same token give it
// twice in "campaign_name".
void UserActivity::PromptStore(const std::string& campaignToken) { m_CampaignTokens.push_back(campaignToken); }

void UserActivity::AddHubButtonAppTappedPosition(const std::string& position) {
    m_HubButtonAppsTappedPosition.push_back(position);
}

std::string UserActivity::GetCurrentSessionInterstitialCount() { return Strings::ToText(m_SessionInterstitialCount); }

std::string UserActivity::ListOfInstalledApps() { return DrawerUserActivity::ListOfInstalledApps(); }

// Describes how the creative reached the device. Without a request it reports a local, cached
// creative with all sizes and times at zero, which also overwrites the figures of an earlier
// download.
void UserActivity::SetCDNAnalytics(const Downloads::Requests::CachedDownloadRequest* request) {
    if (!request) {
        // Only the first entry names std::pair; the element type is deduced from it and the bare
        // braces after it follow.
        for (const auto& [key, value] : {std::pair{"KB_size", "0"},
                                         {"KB_speed", "0"},
                                         {"download_time", "0"},
                                         {"serving_info", "Local"},
                                         {"response_time", "0"},
                                         {"loaded_from_cache", "True"}})
            AddToHubTelemery(key, value);
        return;
    }
    AddToHubTelemery("KB_size", Strings::ToText(request->KBsDownloaded));
    AddToHubTelemery("KB_speed", Strings::ToText(request->DataTransferSpeed));
    AddToHubTelemery("download_time", Strings::ToText(request->DownloadTime));
    AddToHubTelemery("serving_info", request->SeverInfo);
    AddToHubTelemery("response_time", Strings::ToText(request->ResponseTime));
    AddToHubTelemery("loaded_from_cache", Strings::ToText(request->IsLoadedFromCache()));
}

// Cuts each name at "_" and ".", takes the last two parts off and records them as
// "creative_format". For example "game_icon_512x512.png" becomes "game_icon" with the format
// "512x512.png". Only one format is kept, that of the last name handled.
std::string UserActivity::RemoveCreativeFormat(const std::vector<std::string>& addresses) {
    std::vector<std::string> stripped;
    for (const std::string& address : addresses) {
        std::vector<std::string> parts;
        for (const std::string& piece : Strings::Split(address, '_'))
            for (const std::string& part : Strings::Split(piece, '.'))
                parts.push_back(part);
        // Names with fewer than four parts are dropped from the result altogether, so the list may
        // be shorter than the one passed in.
        if (parts.size() < 4) continue;
        const std::string extension = parts.back(), resolution = parts[parts.size() - 2];
        if (!extension.empty() && !resolution.empty()) {
            parts.erase(std::ranges::find(parts, extension));
            parts.erase(std::ranges::find(parts, resolution));
        }
        stripped.push_back(Strings::Join(parts, "_"));
        AddToHubTelemery("creative_format", fmt::format("{}.{}", resolution, extension));
    }
    return Strings::Join(stripped, ",");
}

void UserActivity::SetTappedIcons() {
    AddToHubTelemery("list_download_tapped", JoinOr(KeysOf(m_CreativesTapped), NoTap));
}

// Counts the installed apps that are also in the tapped record. With "A,B,C" installed and B
// tapped the value is 1; with nothing installed it is 0.
void UserActivity::SetTappedIconOwned() {
    int owned = 0;
    if (const std::string installed = ListOfInstalledApps(); !installed.empty())
        for (const std::string& code : Strings::Split(installed, ','))
            owned += m_CreativesTapped.contains(code) ? 1 : 0;
    AddToHubTelemery("nb_icons_tapped_owned", Strings::ToText(owned));
}

void UserActivity::SetNBIconsDisplayed() {
    AddToHubTelemery("nb_icons_displayed", Strings::ToText(m_CreativesDisplayed.size()));
}

void UserActivity::SetGamesDisplayed() {
    AddToHubTelemery("list_games_displayed", JoinOr(KeysOf(m_CreativesDisplayed), Unknown));
}

// Stripping also sets "creative_format" as a side effect, which CloseInterstitial relies on.
void UserActivity::SetCreativesDisplayed(bool strip) {
    const std::vector<std::string> creatives = ValuesOf(m_CreativesDisplayed);
    AddToHubTelemery("list_creatives_displayed",
                     creatives.empty() ? std::string(Unknown)
                                       : (strip ? RemoveCreativeFormat(creatives) : Strings::Join(creatives, ",")));
}

void UserActivity::SetCreativesTapped(bool strip) {
    const std::vector<std::string> creatives = ValuesOf(m_CreativesTapped);
    AddToHubTelemery("list_creatives_tapped",
                     creatives.empty() ? std::string(NoTap)
                                       : (strip ? RemoveCreativeFormat(creatives) : Strings::Join(creatives, ",")));
}

void UserActivity::SetHubButtonAppsTappedPosition() {
    AddToHubTelemery("position_game_tapped", JoinOr(m_HubButtonAppsTappedPosition, NoTap));
}

void UserActivity::SetCampaignName() { AddToHubTelemery("campaign_name", JoinOr(m_CampaignTokens, NoTap)); }

void UserActivity::Log(const char* eventName) { KeltoTelemetry::LogEvent(eventName, m_EventProperties); }

// The icon count is refreshed between the two copies because only the second one takes it.
void UserActivity::OpenHub() {
    m_EventProperties.clear();
    AddProperties({"open_reason", "icon_button_tapped", "button_animation"});
    SetNBIconsDisplayed();
    AddProperties({"nb_icons_displayed", "entry_point", "entry_point_details", "hub_type"});
    Log("OpenHub");
}

void UserActivity::OpenInterstitial() {
    m_EventProperties.clear();
    // Raised on opening, so the first interstitial reports 1 when it closes. ClearRecord leaves
    // the counter alone, and it goes on through the session.
    ++m_SessionInterstitialCount;
    SetNBIconsDisplayed();
    AddProperties(
        {"open_reason", "icon_button_tapped", "nb_icons_displayed", "entry_point", "entry_point_details", "hub_type"});
    Log("OpenInterstitial");
}

void UserActivity::TapCTAKNHub() {
    m_EventProperties.clear();
    SetTappedIcons();
    AddProperties({"open_reason", "icon_button_tapped", "entry_point", "hub_type", "app_name", "app_postion",
                   "list_download_tapped"});
    SetTappedIconOwned();
    SetNBIconsDisplayed();
    SetGamesDisplayed();
    SetCreativesDisplayed(false);
    SetCreativesTapped(false);
    AddProperties({"list_creatives_displayed", "list_creatives_tapped", "list_games_displayed", "nb_icons_displayed",
                   "nb_icons_tapped_owned", "button_animation"});
    Log("TapCTAKNHub");
}

// Common start of both close events. It empties the properties left by the previous event, so it
// has to run before anything is added.
void UserActivity::PrepareClose() {
    m_EventProperties.clear();
    SetCampaignName();
    SetTappedIcons();
}

// Fills in "Play" only where no other reason was recorded, and must run before "close_reason" is
// copied into the event.
void UserActivity::SetPlayWhenNoCloseReason() {
    if (!m_HubTelemetry.contains("close_reason")) AddToHubTelemery("close_reason", "Play");
}

void UserActivity::CloseHub() {
    PrepareClose();
    SetTappedIconOwned();
    SetNBIconsDisplayed();
    SetGamesDisplayed();
    SetCreativesDisplayed(false);
    SetCreativesTapped(false);
    SetHubButtonAppsTappedPosition();
    AddProperty("nb_icons_tapped_owned");
    SetPlayWhenNoCloseReason();
    AddProperties({"icon_button_tapped", "button_animation", "entry_point", "entry_point_details", "hub_type",
                   "close_reason", "total_duration", "nb_icons_displayed", "nb_download_tapped", "list_games_displayed",
                   "list_creatives_displayed", "list_download_tapped", "list_creatives_tapped", "campaign_name",
                   "position_game_tapped", "connection_status", "connection_type"});
    Log("CloseHub");
    // Follows the logging, since it erases the very values being sent. The tapped positions are
    // not part of ClearRecord and are emptied separately here.
    ClearRecord();
    m_HubButtonAppsTappedPosition.clear();
}

void UserActivity::CloseInterstitial() {
    PrepareClose();
    AddToHubTelemery("position_number_session", GetCurrentSessionInterstitialCount());
    SetTappedIconOwned();
    SetGamesDisplayed();
    // Both lists are stripped here, displayed ones first, so when a tapped creative yields a
    // format, that is the one "creative_format" ends up with.
    SetCreativesDisplayed(true);
    SetCreativesTapped(true);
    AddProperty("nb_icons_tapped_owned");
    SetPlayWhenNoCloseReason();
    AddProperties({"creative_format",
                   "entry_point",
                   "entry_point_details",
                   "hub_type",
                   "close_reason",
                   "total_duration",
                   "nb_download_tapped",
                   "list_games_displayed",
                   "list_creatives_displayed",
                   "list_download_tapped",
                   "list_creatives_tapped",
                   "campaign_name",
                   "connection_status",
                   "connection_type",
                   "position_number_session",
                   "loaded_from_cache",
                   "response_time",
                   "download_time",
                   "KB_size",
                   "KB_speed",
                   "serving_info"});
    Log("CloseInterstitial");
    ClearRecord();
}

// Leaves the event properties alone, as each event method empties them before it adds its own.
void UserActivity::ClearRecord() {
    m_HubTelemetry.clear();
    m_CreativesTapped.clear();
    m_CreativesDisplayed.clear();
    m_CampaignTokens.clear();
}

}
