#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

#include <set>

namespace Kelto::KeltoNetwork {

/// Which brand each of the maker's apps belongs to, and the countries where a brand may not be promoted.
class KeltoNetworkDistributionConfiguration : public FilterableConfiguration {
public:
    struct Keys {
        static constexpr const char* Key = "KeltoNetworkDistribution";
        static constexpr const char* AppBrands = "APP_BRANDS";
        static constexpr const char* BrandBlocked = "BRAND_BLOCKED";
    };

    /// Raised in place of `ErrorReceived` when the configuration server fails.
    Event<KeltoNetworkDistributionConfiguration&> DataServerError;

    std::string GetKey() const override { return Keys::Key; }

    /// False only when the app's brand is blocked in that country.
    bool IsAppAvailable(const std::string& appCode, const std::string& countryCode) const;

    /// A key that the document lacks leaves its table as it was.
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

protected:
    void OnServerResponseError(DataServerRequest& request) override;

private:
    std::optional<OrderedMap<std::string, std::string>> _appBrands;
    std::optional<OrderedMap<std::string, std::set<std::string>>> _brandBlocked;
};

/// The one distribution configuration of the process. Until it is created, every app is available.
class KeltoNetworkDistributionUtility {
public:
    /// Also raised when the configuration server fails, so that start-up goes on.
    static inline Event<KeltoNetworkDistributionConfiguration&> Updated;

    static void LoadConfiguration();
    /// Lets go of the configuration when the engine stops, while what it is tied to still exists.
    static void Forget() { _distributionConfiguration = nullptr; }
    static bool IsAppAvailable(const std::string& appCode);
    static const std::shared_ptr<KeltoNetworkDistributionConfiguration>& GetConfiguration() {
        return _distributionConfiguration;
    }

private:
    static void OnConfigurationUpdated(DynamicConfiguration& configuration);
    static void OnDataServerError(KeltoNetworkDistributionConfiguration& configuration);

    static inline std::shared_ptr<KeltoNetworkDistributionConfiguration> _distributionConfiguration;
};

}
