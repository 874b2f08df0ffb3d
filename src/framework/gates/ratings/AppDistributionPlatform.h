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

/// The store's in-app review sheet, reached through the review wrapper.
class GooglePlay : public AppDistributionPlatform {
public:
    explicit GooglePlay(std::string baseProductPageUri) : AppDistributionPlatform(std::move(baseProductPageUri)) {}

    void OpenProductPage(const std::string& appIdentifier, Parameters parameters = {}) override;
    void TriggerRating() override;
};

}
