#pragma once

#include "framework/crosspromo/drawer/CrossPromoController.h"
#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto::CrossPromo {

class CrossPromoUI;

/// The drawer of the maker's other apps, as the rest of the game sees it: it makes the tray from its template, loads
/// the drawer's configuration, enables and disables the tray at a location, and counts launches and game loops.
class CrossPromoDrawer : public SingletonComponent<CrossPromoDrawer> {
public:
    static constexpr const char* LaunchCountKey = "CrossPromoLaunchCount";
    static constexpr const char* GameLoopsCountKey = "CrossPromoGameLoopsCount";

    /// Once, at the configuration's first update.
    static inline Event<CrossPromoConfiguration&> ConfigurationUpdated;
    static bool IsReady() { return s_IsReady; }

    /// The tapped icons' codes, at every hide of the tray.
    Event<const std::vector<std::string>&> CrossPromoControllerClosed;
    Event<> TrayOpened;
    Event<> TrayClosed;

    void Load(const Ref<CrossPromoController>& crossPromoController);
    void Enable(const std::string& location);
    void Disable();
    void SetVisible(bool visible, bool instant);
    bool ShouldSkipLocation(const std::string& locationName) const;
    void ShouldSuppressExitGate();

    static void GameLoopCompleted() { IncrementAndSaveCounter(GameLoopsCountKey); }
    /// Wraps to 0 short of the largest int.
    static void IncrementAndSaveCounter(const std::string& saveKey);

    std::string GetCurrentLocationName() const;
    CrossPromoLocation* GetCurrentLocation() const;
    bool IsActive() const;
    CrossPromoController::eState GetCurrentState() const;
    bool IsVisible() const;

    const std::shared_ptr<CrossPromoConfiguration>& GetConfiguration() const { return m_Configuration; }
    void SetConfiguration(std::shared_ptr<CrossPromoConfiguration> configuration) {
        m_Configuration = std::move(configuration);
    }
    bool GetSuppressExitGate() const { return m_SuppressExitGate; }
    void SetSuppressExitGate(bool suppress) { m_SuppressExitGate = suppress; }
    Ref<CrossPromoController> GetController() const { return _crossPromoController; }
    Ref<CrossPromoUI> GetUI() const { return _crossPromoUI; }

protected:
    void WhenDestroyed() override;

private:
    void OnConfigurationUpdated(DynamicConfiguration& configuration);
    void OnControllerClosed(const std::vector<std::string>& tapped) { CrossPromoControllerClosed(tapped); }
    void OnTrayOpened() { TrayOpened(); }
    void OnTrayClosed() { TrayClosed(); }

    static inline bool s_IsReady = false;

    Ref<CrossPromoController> _crossPromoController;
    Ref<CrossPromoUI> _crossPromoUI;
    std::shared_ptr<CrossPromoConfiguration> m_Configuration;
    bool m_SuppressExitGate = false;
};

/// Starts the drawer from its controller template.
class CrossPromoInitializer : public ModuleInitializer {
public:
    static void Describe(Fields<CrossPromoInitializer>& fields);

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return !CrossPromoDrawer::IsInstanceNull(); }

private:
    Ref<CrossPromoController> _crossPromoControllerTemplate;
};

}
