#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Version.h"
#include "framework/data/configuration/FilterableConfiguration.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto::Updates {

/// The remote "Updates" document: whether an update is offered, required, from when and to which systems. There is
/// no comparison with the store; the document's filters say which app versions it speaks to.
class UpdatesConfiguration : public FilterableConfiguration {
public:
    std::string GetKey() const override { return "Updates"; }

    bool IsEnabled() const { return _isEnabled; }
    bool IsForced() const { return _isForced; }
    const Version& GetMinOperatingSystemVersion() const { return _minOperatingSystemVersion; }
    const DateTime& GetStartDate() const { return _startDate; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    bool _isEnabled = false;
    bool _isForced = false;
    Version _minOperatingSystemVersion{0, 0};
    DateTime _startDate = DateTime::MinValue();
};

/// "21" and "21.0" are both API level 21; anything unreadable is logged and gives 0.0.
struct VersionUtility {
    static Version TryParseVersion(const std::string& version);
};

class IUpdater {
public:
    virtual ~IUpdater() = default;

    virtual Version GetOperatingSystemVersion() = 0;
    virtual void RequestUpdate() = 0;
};

class AndroidUpdater : public IUpdater {
public:
    /// The device's API level as the major number; 0.0 when it cannot be read.
    Version GetOperatingSystemVersion() override;
    /// Opens the store page.
    void RequestUpdate() override;
    virtual std::string GetStoreUrl() const = 0;
};

class GoogleUpdater : public AndroidUpdater {
public:
    std::string GetStoreUrl() const override;
};

class AmazonUpdater : public AndroidUpdater {
public:
    std::string GetStoreUrl() const override;
};

/// Evaluates the "Updates" document each time it reloads.
class AppUpdater : public SingletonComponent<AppUpdater> {
public:
    static bool GetIsUpdateAvailable(const UpdatesConfiguration& configuration, IUpdater& updater);

    bool IsUpdateAvailable() const { return _isUpdateAvailable; }
    bool IsUpdateRequired() const { return _configuration && _configuration->IsForced(); }
    void RequestUpdate();
    const std::shared_ptr<UpdatesConfiguration>& GetConfiguration() const { return _configuration; }

protected:
    void Initialize() override;

private:
    static std::unique_ptr<IUpdater> CreateUpdater() { return std::make_unique<GoogleUpdater>(); }
    void OnConfigurationUpdated(DynamicConfiguration& configuration);

    std::shared_ptr<UpdatesConfiguration> _configuration;
    bool _isUpdateAvailable = false;
    std::unique_ptr<IUpdater> _updater;
};

/// The prompt's texts; a key without text shows itself.
struct UpdatesLocalization {
    static std::string GetLocalizedText(const std::string& key, const std::string& defaultValue);

    static std::string UpdateRequiredTitle();
    static std::string UpdateRequiredMessage();
    static std::string UpdateRecommendedTitle();
    static std::string UpdateRecommendedMessage();
    static std::string UpdatePromptAcceptButton();
    static std::string UpdatePromptDeferButton();
};

/// The launch screen that offers an update, or closes at once when there is none.
class UpdatesView : public Flow::View {
public:
    /// A required update offers no way out: accepting opens the store and the prompt stays.
    static void ShowPrompt(Callback<> onConfirmed, Callback<> onCancelled, bool isRequired);
    static void TriggerCloseFlowAction() { TriggerFlowAction("CLOSE", {}); }
    static void TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters);

protected:
    void OnViewOpened() override;
};

class UpdatesInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return !AppUpdater::IsInstanceNull(); }
};

}
