#include "framework/crosspromo/network/AppDistributor.h"

#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"
#include "framework/crosspromo/network/KeltoNetworkNativeUtilities.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::KeltoNetwork {

namespace {

const std::string& RequireParameter(const StoreParameters& parameters, const char* key) {
    const auto found = parameters.find(key);
    if (found == parameters.end()) throw ArgumentError(fmt::format("The store parameters have no \"{}\".", key), key);
    return found->second;
}

void SetStoreParameters(StoreParameters& parameters) {
    parameters.insert_or_assign("mt", "8");
    parameters.insert_or_assign("pt", KeltoNetworkService::GetProviderToken());
}

}

std::string AppDistributor::EscapeQueryValue(std::string_view value) {
    std::string escaped;
    for (const char character : value) {
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || character == '_' || character == '.')
            escaped += character;
        else
            escaped += fmt::format("%{:02X}", byte);
    }
    return escaped;
}

void AppDistributor::OpenUrl(const std::string& url) { UrlOpener::Open(url); }

std::string GooglePlay::BuildProductPageUrl(const std::string& appIdentifier, const StoreParameters& parameters) {
    return fmt::format("https://{}/store/apps/details?id={}&utm_campaign={}&utm_medium={}&utm_source={}",
                       SettingsFile::GetText("stores.googleHost"), EscapeQueryValue(appIdentifier),
                       EscapeQueryValue(RequireParameter(parameters, "utm_campaign")),
                       EscapeQueryValue(RequireParameter(parameters, "utm_medium")),
                       EscapeQueryValue(RequireParameter(parameters, "utm_source")));
}

void GooglePlay::OpenProductPage(const std::optional<std::string>& appIdentifier, StoreParameters* parameters) {
    if (!appIdentifier) throw ArgumentNullError("appIdentifier");
    if (!parameters) throw ArgumentNullError("parameters");
    const std::string url = BuildProductPageUrl(*appIdentifier, *parameters);
    KeltoTelemetry::LogDebug("DEBUG", {{"url", url}});
    KeltoNetworkNativeUtilities::OpenGoogleStore(url);
}

void AmazonAppStore::OpenProductPage(const std::optional<std::string>& appIdentifier, StoreParameters*) {
    if (!appIdentifier) throw ArgumentNullError("appIdentifier");
    KeltoNetworkNativeUtilities::OpenAmazonStore("amzn://apps/android?p=" + EscapeQueryValue(*appIdentifier));
}

void AppleAppStore::OpenProductPage(const std::optional<std::string>&, StoreParameters* parameters) {
    if (!parameters) throw ArgumentNullError("parameters");
    SetStoreParameters(*parameters);
    const auto id = parameters->find("id");
    OpenUrl(fmt::format("https://{}/app/id{}", SettingsFile::GetText("stores.appleHost"),
                        EscapeQueryValue(id == parameters->end() ? "" : id->second)));
}

void AppleAppStore::PreloadProductPage(const std::optional<std::string>&, StoreParameters* parameters) {
    if (parameters) SetStoreParameters(*parameters);
}

}
