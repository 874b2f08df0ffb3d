#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto::Ratings::Configurations {
class RateThisAppConfiguration;
}

namespace Kelto::Ratings::Distribution {
class AppDistributionPlatform;
}

namespace Kelto::Ratings {

/// Counts finished recipes and asks the store for a rating when the configured rule allows. The settings area's rate
/// button opens the store page instead, and marks the app as rated for good.
class RateThisAppManager : public SingletonComponent<RateThisAppManager> {
public:
    struct SaveKeys {
        static constexpr const char* IsAppRated = "IsAppRated";
        static constexpr const char* LifetimeLoops = "RateThisAppLoopsComplete";
    };

    /// An extra precondition that the game may set; by default it always holds.
    static inline std::function<bool()> HasCompletedInitialCondition = [] { return true; };

    RateThisAppManager();
    ~RateThisAppManager() override;

    /// Counts one finished loop, then asks for a rating when the rule allows. True when it asked.
    bool TriggerPopup();
    /// The rate button: opens the store page whatever the counts say.
    void HandleRateItPressed();

    bool ShouldShowRateThisApp() const;
    bool HasUserCompletedMinLoopsInLifetime() const;
    bool HasUserCompletedMinLoopsThisSession() const;
    bool CanBeTriggeredForUserThisSession() const;
    bool ShouldShowToUserType() const;

    void TriggerRateThisApp();
    static void ShowRequestRatingPrompt();
    static void SendRateThisAppEvent();
    void OpenRateThisAppUrl() const;

    bool IsAppRated() const;
    void SetAppRated(bool isRated);
    int GetGameLoopsCompletedLifetime() const;
    void SetGameLoopsCompletedLifetime(int loops);
    int GetGameLoopsCompletedThisSession() const { return _gameLoopsThisSession; }
    int GetTriggersThisSession() const { return _triggersThisSession; }
    const std::shared_ptr<Configurations::RateThisAppConfiguration>& GetConfig() const { return _config; }

    /// False without a platform service.
    static bool IsInstalled(const std::string& id);
    /// The store's country in lower case; none while it is unknown.
    static std::optional<std::string> GetStoreRegionCode();
    static bool IsPlatformiOS() { return false; }

    std::string ToString() const;

protected:
    void Initialize() override;

private:
    std::unique_ptr<Distribution::AppDistributionPlatform> _platform;
    std::shared_ptr<Configurations::RateThisAppConfiguration> _config;
    int _gameLoopsThisSession = 0;
    int _triggersThisSession = 0;
};

/// Creates the rating manager at start-up.
class RatingsInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return !RateThisAppManager::IsInstanceNull(); }
};

}
