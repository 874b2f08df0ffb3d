#include "framework/gates/ratings/AppDistributionPlatform.h"

#include "engine/core/Strings.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/UrlOpener.h"
#include "framework/gates/ratings/RateThisAppConfiguration.h"
#include "framework/gates/ratings/RateThisAppManager.h"

namespace Kelto::Ratings::Distribution {

REGISTER_HOOK(ENGINE_STOP, AppDistributionPlatform::Forget);

std::unique_ptr<AppDistributionPlatform>
AppDistributionPlatform::Create(const std::shared_ptr<Configurations::RateThisAppConfiguration>& config) {
    if (!config) throw ArgumentError("config");
    s_config = config;
    return std::make_unique<GooglePlay>(config->GetUrl());
}

std::string AppDistributionPlatform::ToQueryString(const Parameters& parameters) {
    if (parameters.empty()) return "";
    std::string query = "?";
    for (const auto& [key, value] : parameters)
        query += key + "=" + value + "&";
    query.pop_back();
    return query;
}

void GooglePlay::OpenProductPage(const std::string& appIdentifier, Parameters parameters) {
    // The store reads "id" whatever its case, so an "ID" given by the caller is the same entry.
    Parameters query;
    for (const auto& [key, value] : parameters)
        if (!Strings::EqualsIgnoreCase(key, "id")) query[key] = value;
    query["id"] = appIdentifier;
    UrlOpener::Open(GetBaseProductPageUri() + ToQueryString(query));
}

void GooglePlay::TriggerRating() {
    RateThisAppManager::SendRateThisAppEvent();
    // Whether the sheet shows is the store's decision; no answer comes back.
    Bridge::New(ReviewWrapperClass)->Call("TryRate");
}

}
