#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Ratings::Configurations {
class RateThisAppConfiguration;
}

namespace Kelto::Ratings::Distribution {

/// The store that the app came from: how its product page opens and how a rating is asked for.
class AppDistributionPlatform {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    static constexpr const char* ReviewWrapperClass = "com.RateThisApp.RateThisAppWrapper";

    virtual ~AppDistributionPlatform() = default;

    /// The address of the configuration at this moment is kept; later updates do not change it.
    static std::unique_ptr<AppDistributionPlatform>
    Create(const std::shared_ptr<Configurations::RateThisAppConfiguration>& config);
    /// Lets go of the configuration when the engine stops, before the events that it is tied to are gone.
    static void Forget() { s_config = nullptr; }
    /// "?key=value&..." in the table's order, written as they are; empty for an empty table.
    static std::string ToQueryString(const Parameters& parameters);
    /// The app's own rating dialog, with a parental gate before the store when the configuration asks for one.
    static void ShowPrompt();

    const std::string& GetBaseProductPageUri() const { return _baseProductPageUri; }

    virtual void OpenProductPage(const std::string& appIdentifier, Parameters parameters = {}) = 0;
    virtual void TriggerRating() = 0;

protected:
    explicit AppDistributionPlatform(std::string baseProductPageUri)
        : _baseProductPageUri(std::move(baseProductPageUri)) {}

    static inline std::shared_ptr<Configurations::RateThisAppConfiguration> s_config;

private:
    std::string _baseProductPageUri;
};

/// The store's in-app review sheet on Android, reached through the review wrapper; the app's dialog elsewhere.
class GooglePlay : public AppDistributionPlatform {
public:
    explicit GooglePlay(std::string baseProductPageUri) : AppDistributionPlatform(std::move(baseProductPageUri)) {}

    void OpenProductPage(const std::string& appIdentifier, Parameters parameters = {}) override;
    void TriggerRating() override;
};

class AmazonAppStore : public AppDistributionPlatform {
public:
    explicit AmazonAppStore(std::string baseProductPageUri) : AppDistributionPlatform(std::move(baseProductPageUri)) {}

    void OpenProductPage(const std::string& appIdentifier, Parameters parameters = {}) override;
    void TriggerRating() override { ShowPrompt(); }
};

/// Finds the app's number with the store's lookup service first, then opens its page.
class AppleAppStore : public AppDistributionPlatform {
public:
    static constexpr const char* LookupUri = "https://itunes.apple.com/lookup";
    static constexpr const char* DelayTag = "AppleAppStore";

    explicit AppleAppStore(std::string baseProductPageUri) : AppDistributionPlatform(std::move(baseProductPageUri)) {}

    void OpenProductPage(const std::string& appIdentifier, Parameters parameters = {}) override;
    void TriggerRating() override { ShowPrompt(); }

    static const std::vector<std::string>& GetActiveAppIdentifiers() { return s_activeAppIdentifiers; }

private:
    static inline std::vector<std::string> s_activeAppIdentifiers;
    /// The lookup's answer may come after the platform is gone, so what it needs is shared with it.
    struct Lookup {
        std::string AppIdentifier;
        Parameters Query;
    };
    std::shared_ptr<Lookup> _lookup = std::make_shared<Lookup>();
};

/// The app's rating dialog: its confirm button leads, behind a gate when asked, to the store page.
class RateThisAppDialogBuilder {
public:
    Event<> Closed;
    bool UseAgeGate = true;
    int MaxAgeGateAttempts = 2;

    void Show();

    static void ShowAgeGate(int maxAttempts, Callback<> onFailed, Callback<> onSucceeded);
    static void RateApp();
    static void CloseView();
};

}
