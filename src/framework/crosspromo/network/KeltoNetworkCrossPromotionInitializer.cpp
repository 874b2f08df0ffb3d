/*
 * Runs the start-up of cross-promotion as a chain of callbacks, where each step subscribes to the
 * next signal and then triggers the work that raises it. InitializeModule publishes the service
 * and waits for a connection; LoadCreativesConfig leads to LoadDistributionConfig, and that to
 * OnDistributionConfigurationUpdated, which starts the advertisement helper. The helper's two
 * signals then start the remaining modules. The creatives pointer is the state that keeps the
 * chain from starting twice.
 */
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"

#include "engine/platform/DeviceFacts.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/network/KeltoNetworkDistributionConfiguration.h"
#include "framework/downloads/requests/ContentProvider.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::KeltoNetwork {

REGISTER_TYPE(KeltoNetworkCrossPromotionSettings, ModuleSettings);
REGISTER_TYPE(KeltoNetworkCrossPromotionInitializer, ModuleInitializer);

void CrossPromotionService::Initialize() {
    // Keeping an existing provider means that callers already holding it go on sharing the same
    // one.
    if (!m_ContentProvider) m_ContentProvider = std::make_shared<Downloads::Requests::ContentProvider>();
}

void KeltoNetworkCrossPromotionSettings::Describe(Fields<KeltoNetworkCrossPromotionSettings>& fields) {
    fields.Optional("disabledOnLowEnd", &KeltoNetworkCrossPromotionSettings::DisabledOnLowEnd);
    fields.Optional("shouldRequestChangeLayer", &KeltoNetworkCrossPromotionSettings::shouldRequestChangeLayer);
}

void KeltoNetworkCrossPromotionInitializer::Describe(Fields<KeltoNetworkCrossPromotionInitializer>& fields) {
    fields.Optional("keltoNetworkInitializer", &KeltoNetworkCrossPromotionInitializer::m_KeltoNetworkInitializer);
    fields.Optional("advertisementHelperInitializer",
                    &KeltoNetworkCrossPromotionInitializer::m_AdvertisementHelperInitializer);
    fields.Optional("crossPromoInitializers", &KeltoNetworkCrossPromotionInitializer::m_CrossPromoInitializers);
    fields.Optional("crossPromoInitializer", &KeltoNetworkCrossPromotionInitializer::_crossPromoInitializer);
}

bool KeltoNetworkCrossPromotionInitializer::IsEnabled() const {
    const auto& settings = GetSettings();
    if (!settings->DisabledOnLowEnd) return true;
    // The comparison is strict: with the limit at 512, a device reporting 512 is disabled and one
    // reporting 513 is enabled. Without the low-end setting, memory isn't looked at.
    return DeviceFacts::GetSystemMemorySize() > static_cast<int>(settings->UnSupportedMemory);
}

void KeltoNetworkCrossPromotionInitializer::InitializeModule() {
    const auto service = std::make_shared<CrossPromotionService>();
    service->Initialize();
    // The service is initialized before it is published, so whoever fetches it from CoreServices
    // finds a media provider.
    CoreServices::Set<ICrossPromotionService>(service);
    const Ref<KeltoInternetReachability> reachability = KeltoInternetReachability::Instance();
    // A device that is already online can't count on a change signal, so the first load is tried
    // directly; the subscription covers a connection that comes later.
    if (reachability->IsInternetReachable()) LoadCreativesConfig(true);
    reachability->ReachabilityChanged.Add(this, &KeltoNetworkCrossPromotionInitializer::LoadCreativesConfig);
    Advertising::AdvertisementHelper::StartPlaytimeTracker();
    OnSuccess();
}

void KeltoNetworkCrossPromotionInitializer::LoadCreativesConfig(bool isReachable) {
    // The reachability handler stays attached, so this runs on every change. Going offline is
    // ignored, and so is coming back online once a configuration exists.
    if (!isReachable || _creativesConfiguration) return;
    // Setting this pointer also makes IsModuleInitialized true, before the load has finished.
    _creativesConfiguration = DynamicConfiguration::Create<Hub::KeltoNetworkCreativesConfiguration>();
    // Subscribing before Load means that an update raised during the call isn't missed.
    _creativesConfiguration->Updated.AddOnce(this, &KeltoNetworkCrossPromotionInitializer::LoadDistributionConfig);
    _creativesConfiguration->Load();
}

void KeltoNetworkCrossPromotionInitializer::LoadDistributionConfig(DynamicConfiguration& configuration) {
    configuration.Updated.Remove(this, &KeltoNetworkCrossPromotionInitializer::LoadDistributionConfig);
    // Updated is static and shared, so the handler is attached just before the load and taken off
    // again when it fires.
    KeltoNetworkDistributionUtility::Updated.AddOnce(
        this, &KeltoNetworkCrossPromotionInitializer::OnDistributionConfigurationUpdated);
    KeltoNetworkDistributionUtility::LoadConfiguration();
}

void KeltoNetworkCrossPromotionInitializer::OnDistributionConfigurationUpdated(KeltoNetworkDistributionConfiguration&) {
    KeltoNetworkDistributionUtility::Updated.Remove(
        this, &KeltoNetworkCrossPromotionInitializer::OnDistributionConfigurationUpdated);
    if (_crossPromoInitializer) _crossPromoInitializer->Initialize();
    // Both handlers have to be in place before the helper is initialized below, since it may
    // signal during that call.
    Advertising::AdvertisementHelper::AdvertisementsReady.AddOnce(
        this, &KeltoNetworkCrossPromotionInitializer::InitializeCrossPromoModules);
    Advertising::AdvertisementHelper::OnServerResponseReceivedCallback.AddOnce(
        this, &KeltoNetworkCrossPromotionInitializer::StartKeltoNetworkModule);
    if (m_AdvertisementHelperInitializer) m_AdvertisementHelperInitializer->Initialize();
}

void KeltoNetworkCrossPromotionInitializer::StartKeltoNetworkModule() {
    if (m_KeltoNetworkInitializer) m_KeltoNetworkInitializer->Initialize();
}

void KeltoNetworkCrossPromotionInitializer::InitializeCrossPromoModules() {
    // Detaching both handlers ends this object's part in the helper's signals before the modules
    // start.
    Advertising::AdvertisementHelper::AdvertisementsReady.Remove(
        this, &KeltoNetworkCrossPromotionInitializer::InitializeCrossPromoModules);
    Advertising::AdvertisementHelper::OnServerResponseReceivedCallback.Remove(
        this, &KeltoNetworkCrossPromotionInitializer::StartKeltoNetworkModule);
    // Modules start in list order, and empty entries are passed over.
    for (const auto& initializer : m_CrossPromoInitializers)
        if (initializer) initializer->Initialize();
}

}
