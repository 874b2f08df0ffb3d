#pragma once

#include "framework/data/configuration/DynamicConfiguration.h"
#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto::Downloads::Requests {
class ContentProvider;
}

namespace Kelto::KeltoNetwork {

namespace Hub {
class KeltoNetworkCreativesConfiguration;
}
class KeltoNetworkDistributionConfiguration;

/// The remote image cache of the drawer and the hub.
class ICrossPromotionService {
public:
    virtual ~ICrossPromotionService() = default;

    /// None before `Initialize`.
    virtual std::shared_ptr<Downloads::Requests::ContentProvider> GetMediaProvider() const = 0;
    virtual void Initialize() = 0;
};

class CrossPromotionService : public ICrossPromotionService {
public:
    std::shared_ptr<Downloads::Requests::ContentProvider> GetMediaProvider() const override {
        return m_ContentProvider;
    }
    /// A second call keeps the first provider.
    void Initialize() override;

private:
    std::shared_ptr<Downloads::Requests::ContentProvider> m_ContentProvider;
};

class KeltoNetworkCrossPromotionSettings : public ModuleSettings {
public:
    static void Describe(Fields<KeltoNetworkCrossPromotionSettings>& fields);

    /// Megabytes; the only size there is.
    enum class DeviceMemory { _512_Or_Lower = 512 };

    bool DisabledOnLowEnd = false;
    DeviceMemory UnSupportedMemory = DeviceMemory::_512_Or_Lower;
    bool shouldRequestChangeLayer = true;
};

/// Brings up cross-promotion one step after another as each becomes possible: the creatives once the internet is
/// reachable, then the distribution rules, then the drawer and the advertisement framework, and the hub's modules
/// once advertisements are ready. It reports success at once; offline nothing of the chain starts.
class KeltoNetworkCrossPromotionInitializer : public ModuleInitializerWith<KeltoNetworkCrossPromotionSettings> {
public:
    static void Describe(Fields<KeltoNetworkCrossPromotionInitializer>& fields);

    bool IsEnabled() const override;
    const std::shared_ptr<Hub::KeltoNetworkCreativesConfiguration>& GetCreativesConfiguration() const {
        return _creativesConfiguration;
    }

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return _creativesConfiguration != nullptr; }

private:
    void LoadCreativesConfig(bool isReachable);
    void LoadDistributionConfig(DynamicConfiguration& configuration);
    void OnDistributionConfigurationUpdated(KeltoNetworkDistributionConfiguration& configuration);
    void StartKeltoNetworkModule();
    void InitializeCrossPromoModules();

    std::shared_ptr<ModuleInitializer> m_KeltoNetworkInitializer;
    std::shared_ptr<ModuleInitializer> m_AdvertisementHelperInitializer;
    List m_CrossPromoInitializers;
    std::shared_ptr<ModuleInitializer> _crossPromoInitializer;

    std::shared_ptr<Hub::KeltoNetworkCreativesConfiguration> _creativesConfiguration;
};

}
