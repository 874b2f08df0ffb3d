#pragma once

#include "framework/crosspromo/network/KeltoNetworkTracking.h"
#include "framework/data/server/IParameterProvider.h"
#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto::Advertising {
class AdStatusListener;
}

namespace Kelto::KeltoNetwork {

class AppsQueryService;
class IAppDistributor;

/// The network's user: the tracking record, kept as JSON text in the user-data store.
class KeltoNetworkUser {
public:
    static constexpr const char* TelemetrySaveKey = "KeltoNetwork";

    /// Loads the record, moving a copy that earlier releases kept in the save manager. A stored text that is no
    /// record is a FormatError.
    KeltoNetworkUser();

    KeltoNetworkTracking& GetUserTelemetry() { return m_UserTelemetry; }
    void SaveTelemetry() const;
    void InitializeUserTelemetry(const std::string& projectID);

    /// The launch update of counts and dates.
    void LoadTelemetryData();
    void BuildUserProperties();
    /// The install event now, the launch event two seconds later.
    void LogInitEvents();
    void LogLaunch();

    std::string GetPlayerTierByLocale() const;
    std::string GetPlayerSpendingTier() const;

    /// Counts a hub that an advertisement moment showed; hubs opened by a tap are not ads seen.
    static void OnAdSeenByUser(Advertising::AdStatusListener& listener);

private:
    static void RegisterAdSeenCallbacks();

    KeltoNetworkTracking m_UserTelemetry;
};

class IKeltoNetworkService {
public:
    virtual ~IKeltoNetworkService() = default;

    virtual void LoadProfile() = 0;
    virtual void SaveUserData() = 0;
    virtual void Initialize() = 0;
};

/// The core of the cross-promotion network. Its state is class-wide so that any code can read it; the one instance
/// is there to be registered in `CoreServices`.
class KeltoNetworkService : public IKeltoNetworkService {
public:
    KeltoNetworkService();
    ~KeltoNetworkService() override;

    static bool IsReady();
    /// Callers test `IsReady` first.
    static KeltoNetworkTracking& GetUserTelemetry() { return s_User->GetUserTelemetry(); }
    /// "https://HOST/prod/{0}", for a creative's path in place of {0}.
    static std::string GetUri();
    static std::string GetCampaignTokenPrefix();
    static std::string GetProviderToken();

    static const std::shared_ptr<KeltoNetworkUser>& GetUser() { return s_User; }
    static void SetUser(std::shared_ptr<KeltoNetworkUser> user) { s_User = std::move(user); }
    static const std::shared_ptr<IAppDistributor>& GetDistributor() { return s_Distributor; }
    static void SetDistributor(std::shared_ptr<IAppDistributor> distributor) { s_Distributor = std::move(distributor); }

    void LoadProfile() override;
    void SaveUserData() override;
    /// Once per process; later calls do nothing.
    void Initialize() override;

private:
    static void CreateAppDistributor();
    static void OnLaunchEventsLogged();

    static inline bool s_initialized = false;
    static inline std::shared_ptr<KeltoNetworkUser> s_User;
    static inline std::shared_ptr<IAppDistributor> s_Distributor;

    std::unique_ptr<AppsQueryService> m_AppsQueryService;
};

/// Sends the private user id with every configuration request, as "uuid".
class KeltoNetworkParameterProvider : public IParameterProvider {
public:
    std::string GetKey() const override { return "uuid"; }
    std::optional<std::string> GetValue() override;
};

namespace UriExtensions {

/// Empty until the network service is registered.
std::string BuildAssetUri(const std::string& assetName);

}

/// Tells the network when the app goes to the background (true) and comes back (false).
class ComponentHelper : public SingletonComponent<ComponentHelper> {
public:
    static inline Event<bool> ApplicationPaused;

    static void Init() { PrewarmInstance(); }

protected:
    void WhenAppPaused(bool paused) override;
};

/// The network's start-up module.
class KeltoNetworkInitializer : public ModuleInitializer {
public:
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
