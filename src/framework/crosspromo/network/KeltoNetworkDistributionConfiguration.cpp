/*
 * Decides whether an app may be promoted in a country, using two tables read from a JSON document:
 * app code to brand, and brand to blocked country codes. The utility holds one shared
 * configuration, starts its load, and passes both a normal update and a server failure on as the
 * same `Updated` event. A missing table, app or brand entry along the way counts as "available".
 * The ENGINE_STOP hook drops the shared configuration.
 */
#include "framework/crosspromo/network/KeltoNetworkDistributionConfiguration.h"

#include "engine/core/StartHooks.h"
#include "framework/data/json/JsonFile.h"
#include "framework/data/server/DataServerClient.h"

namespace Kelto::KeltoNetwork {

REGISTER_TYPE(KeltoNetworkDistributionConfiguration, FilterableConfiguration);
REGISTER_HOOK(ENGINE_STOP, KeltoNetworkDistributionUtility::Forget);

// With "abc" in brand "x" and "x" blocked in "CN", "abc" is refused for "CN" and allowed for "US".
// Codes are compared exactly, so "cn" would not match.
bool KeltoNetworkDistributionConfiguration::IsAppAvailable(const std::string& appCode,
                                                           const std::string& countryCode) const {
    if (!_appBrands || !_brandBlocked) return true;
    const auto brand = _appBrands->find(appCode);
    if (brand == _appBrands->end() || brand->second.empty()) return true;
    const auto blocked = _brandBlocked->find(brand->second);
    return blocked == _brandBlocked->end() || !blocked->second.contains(countryCode);
}

void KeltoNetworkDistributionConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    if (values.empty()) return;
    if (const auto found = values.find(Keys::AppBrands); found != values.end()) {
        OrderedMap<std::string, std::string> brands;
        // A value that is not a table still replaces the earlier brands with an empty table,
        // unlike a missing key.
        if (const Hashtable* table = found->second.AsTable())
            for (const auto& [code, brand] : *table)
                brands.insert_or_assign(code, brand.AsText() ? *brand.AsText() : std::string());
        _appBrands = std::move(brands);
    }
    if (const auto found = values.find(Keys::BrandBlocked); found != values.end()) {
        // A brand whose countries are not a list of texts blocks nowhere; the texts among them still count.
        OrderedMap<std::string, std::set<std::string>> blocked;
        if (const Hashtable* table = found->second.AsTable())
            for (const auto& [brand, countries] : *table) {
                std::set<std::string>& codes = blocked[brand];
                if (const ArrayList* list = countries.AsList())
                    for (const JsonValue& code : *list)
                        if (const std::string* text = code.AsText()) codes.insert(*text);
            }
        _brandBlocked = std::move(blocked);
    }
}

void KeltoNetworkDistributionConfiguration::OnServerResponseError(DataServerRequest&) { DataServerError(*this); }

void KeltoNetworkDistributionUtility::LoadConfiguration() {
    if (_distributionConfiguration) return;
    _distributionConfiguration = DynamicConfiguration::Create<KeltoNetworkDistributionConfiguration>();
    // Both handlers are attached before `Load`, so an answer that comes during that call still
    // reaches them.
    _distributionConfiguration->Updated.AddOnce(&OnConfigurationUpdated);
    _distributionConfiguration->DataServerError.AddOnce(&OnDataServerError);
    _distributionConfiguration->Load();
}

bool KeltoNetworkDistributionUtility::IsAppAvailable(const std::string& appCode) {
    if (!_distributionConfiguration) return true;
    return _distributionConfiguration->IsAppAvailable(appCode, DataServerClient::GetClientCountryCode());
}

void KeltoNetworkDistributionUtility::OnConfigurationUpdated(DynamicConfiguration& configuration) {
    // The cast is unchecked; it holds because this handler is attached only to the object made in
    // `LoadConfiguration`.
    Updated(static_cast<KeltoNetworkDistributionConfiguration&>(configuration));
}

void KeltoNetworkDistributionUtility::OnDataServerError(KeltoNetworkDistributionConfiguration& configuration) {
    Updated(configuration);
}

}
