/*
 * Turns the creatives document into process-wide tables of apps and quality tiers, and draws one
 * creative by weight from a list of variants. LoadFromJsonFile reads the tiers before the apps,
 * because reading an app's videos already rewrites their addresses through Tier::ApplyQualityTier.
 * Callers get pointers into the shared app table, so a selection drawn through one of them is seen
 * by later readers. Such pointers last until the next load of a non-empty document, which rebuilds
 * the table.
 */
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/platform/SettingsFile.h"
#include "framework/data/json/JsonFile.h"
#include "framework/data/server/DataServerClient.h"

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(KeltoNetworkCreativesConfiguration, FilterableConfiguration);

namespace {

const JsonValue* Find(const Hashtable& table, const char* key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

// Text is taken as it stands and other kinds of value go through ToString, so a number can serve
// where text is expected. Only an absent key gives nullopt.
std::optional<std::string> ReadText(const Hashtable& table, const char* key) {
    const JsonValue* value = Find(table, key);
    if (!value) return std::nullopt;
    return value->AsText() ? std::optional(*value->AsText()) : std::optional(value->ToString());
}

// A value that is no list gives an empty ConfigURIs, so the caller's optional is set although
// there is nothing to draw from.
ConfigURIs ReadCreatives(const JsonValue& value) {
    const ArrayList* list = value.AsList();
    return list ? ConfigURIs::FromArrayList(*list) : ConfigURIs();
}

}

ConfigURIs ConfigURIs::FromArrayList(const ArrayList& entries) {
    ConfigURIs uris;
    for (const JsonValue& entry : entries) {
        const Hashtable* table = entry.AsTable();
        if (!table) continue;
        CreativeInfo info;
        // An entry without an address is kept with an empty one, and its weight still counts in
        // the draw.
        info.URI = ReadText(*table, "URI").value_or("");
        const JsonValue* weight = Find(*table, "Weight");
        // The cast to int drops the fraction, so 12.9 weighs 12 and 0.5 weighs 0.
        info.Weight = weight && weight->AsNumber() ? static_cast<float>(static_cast<int>(*weight->AsNumber())) : 100;
        uris.Creatives.push_back(std::move(info));
    }
    return uris;
}

// Adds up the shares of the total weight until they reach the draw. Weights 100 and 300 sum to 400
// and give running totals of 0.25 and 1, so a draw of 0.2 picks index 0 and one of 0.6 picks index
// 1.
std::optional<std::size_t> ConfigURIs::GetRandomWeightedIndex() const {
    float sum = 0;
    for (const CreativeInfo& creative : Creatives)
        sum += creative.Weight;
    if (sum <= 0) return std::nullopt;
    const float draw = Random::Value();
    float total = 0;
    for (std::size_t index = 0; index < Creatives.size(); ++index) {
        total += Creatives[index].Weight / sum;
        if (draw <= total) return index;
    }
    return std::nullopt;
}

void ConfigURIs::CalculateWeightedCreative() {
    if (const auto index = GetRandomWeightedIndex()) WeightSelectedURI = Creatives[*index].URI;
}

std::string KeltoNetworkCreativesConfiguration::Defaults::HUB_UI_ASSET_PATH() {
    return fmt::format("https://{}/KeltoNetworkHub/", SettingsFile::GetText("crosspromo.contentHost"));
}

KeltoNetworkCreativesConfiguration::Tier
KeltoNetworkCreativesConfiguration::Tier::FromHashTable(const Hashtable& table) {
    Tier tier;
    tier.Resolution = ReadText(table, "Resolution").value_or("");
    if (const JsonValue* countries = Find(table, "Countries")) {
        // A "Countries" value that is no list leaves an empty list, which matches no country, just
        // as an absent key does in ApplyQualityTier.
        tier.Countries.emplace();
        if (const ArrayList* list = countries->AsList())
            for (const JsonValue& country : *list)
                tier.Countries->push_back(country.ToString());
    }
    return tier;
}

// The first tier that lists the client's country decides. Without a match, or when that tier has
// no resolution, the addresses stay unchanged.
void KeltoNetworkCreativesConfiguration::Tier::ApplyQualityTier(ConfigURIs& uri) {
    const std::string country = DataServerClient::GetClientCountryCode();
    const Tier* match = nullptr;
    for (const auto& [name, tier] : m_Tiers)
        if (tier.Countries && std::ranges::count(*tier.Countries, country) > 0) {
            match = &tier;
            break;
        }
    if (!match || match->Resolution.empty()) return;
    for (ConfigURIs::CreativeInfo& creative : uri.Creatives) {
        std::vector<std::string> pieces;
        for (const std::string& part : Strings::Split(creative.URI, '_'))
            for (const std::string& piece : Strings::Split(part, '.'))
                pieces.push_back(piece);
        // The piece before the last, after cutting at '_' and '.', is taken as the resolution:
        // "clip_720.mp4" gives clip, 720 and mp4, so 720 gives way to the tier's value. An address
        // with a single piece, or an empty one in that place, is left alone.
        if (pieces.size() < 2 || pieces[pieces.size() - 2].empty()) continue;
        creative.URI = Strings::Replace(creative.URI, pieces[pieces.size() - 2], match->Resolution);
    }
}

KeltoNetworkCreativesConfiguration::AppMetadata
KeltoNetworkCreativesConfiguration::AppMetadata::FromHashTable(const Hashtable& table) {
    AppMetadata app;
    app.Brand = ReadText(table, "Brand");
    if (const JsonValue* video = Find(table, "VideoURI")) {
        app.VideoURIInfo = ReadCreatives(*video);
        // Only videos follow the quality tiers; icons and images keep the addresses of the
        // document.
        Tier::ApplyQualityTier(*app.VideoURIInfo);
    }
    if (const JsonValue* icon = Find(table, "IconURI")) app.IconURIInfo = ReadCreatives(*icon);
    if (const JsonValue* image = Find(table, "ImageURI")) app.ImageURIInfo = ReadCreatives(*image);
    if (const JsonValue* interest = Find(table, "CheckUserInterest"))
        app.CheckUserInterest = interest->AsBool() && *interest->AsBool();
    app.StoreKey = ReadText(table, "StoreKey");
    app.EndCardText = ReadText(table, "EndCardText");
    const JsonValue* branding = Find(table, "HiveVazezBranding");
    app.HiveVazezBranding = branding && branding->AsBool() && *branding->AsBool();
    app.AppNameLine1 = ReadText(table, "AppNameLine1").value_or("");
    app.AppNameLine2 = ReadText(table, "AppNameLine2").value_or("");
    app.Url = ReadText(table, "Url").value_or("");
    return app;
}

// The selection is stored in the list itself, where the getters read it without drawing. After a
// failed draw the result is the earlier selection, or nullopt if there was none.
std::optional<std::string>
KeltoNetworkCreativesConfiguration::AppMetadata::SetWeightSelectedURI(std::optional<ConfigURIs>& configURI) {
    if (!configURI) return std::nullopt;
    configURI->CalculateWeightedCreative();
    return configURI->WeightSelectedURI;
}

// Until a document has set the path, the default is built on first use and kept.
const std::string& KeltoNetworkCreativesConfiguration::GetHubUIAssetPath() {
    if (!m_HubUIAssetPath) m_HubUIAssetPath = Defaults::HUB_UI_ASSET_PATH();
    return *m_HubUIAssetPath;
}

// Also null before the first non-empty document has been loaded.
KeltoNetworkCreativesConfiguration::AppMetadata*
KeltoNetworkCreativesConfiguration::GetAppMetadata(const std::string& appName) {
    if (!m_AppMetadata) return nullptr;
    auto found = m_AppMetadata->find(appName);
    return found == m_AppMetadata->end() ? nullptr : &found.value();
}

std::vector<KeltoNetworkCreativesConfiguration::AppMetadata*> KeltoNetworkCreativesConfiguration::AppNames() {
    std::vector<AppMetadata*> apps;
    if (m_AppMetadata)
        for (auto it = m_AppMetadata->begin(); it != m_AppMetadata->end(); ++it)
            apps.push_back(&it.value());
    return apps;
}

// An empty document leaves the tables as they were. Otherwise the app table starts afresh, while
// tiers are replaced by name and those the new document does not mention remain.
void KeltoNetworkCreativesConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    if (values.empty()) return;
    m_HubUIAssetPath = ReadText(values, Keys::HUB_UI_ASSET_PATH).value_or(Defaults::HUB_UI_ASSET_PATH());
    m_AppMetadata.emplace();
    if (const JsonValue* tiers = Find(values, Keys::TIERS); tiers && tiers->AsTable())
        for (const auto& [name, value] : *tiers->AsTable())
            if (const Hashtable* table = value.AsTable()) m_Tiers.insert_or_assign(name, Tier::FromHashTable(*table));
    if (const JsonValue* creatives = Find(values, Keys::CREATIVES); creatives && creatives->AsTable())
        for (const auto& [name, value] : *creatives->AsTable())
            if (const Hashtable* table = value.AsTable()) {
                AppMetadata app = AppMetadata::FromHashTable(*table);
                app.Name = name;
                m_AppMetadata->insert_or_assign(name, std::move(app));
            }
}

}
