#include "framework/telemetry/services/TelemetryServiceManager.h"

#include "engine/core/Strings.h"

namespace Kelto::Analytics {

void TelemetryServiceManager::Add(const std::string& key, const Service& service) {
    RequireArgument(service, "service");
    service->Initialize("KeltoTelemetryWrapper");
    s_services.erase(key);
    s_services[key] = service;
    const auto selects = [&](const std::string& name) { return key.ends_with(name); };
    if (s_useAllServices || std::ranges::any_of(s_activeServiceNames, selects)) Activate(service);
    SetServiceUserProperties(*service, s_currentUserProperties);
    ServiceAdded(*service);
}

void TelemetryServiceManager::Activate(const Service& service) {
    if (std::ranges::find(s_activeServices, service) == s_activeServices.end()) s_activeServices.push_back(service);
}

std::vector<TelemetryServiceManager::Service> TelemetryServiceManager::GetRegisteredServices() {
    std::vector<Service> services;
    for (const auto& [key, service] : s_services)
        services.push_back(service);
    return services;
}

void TelemetryServiceManager::UpdateActiveServices(const std::vector<std::string>& activeServices,
                                                   bool useAllServices) {
    static constexpr const char* Suffix = "TelemetryService";

    s_activeServices.clear();
    s_activeServiceNames.clear();
    s_useAllServices = useAllServices;
    if (useAllServices) {
        s_activeServices = GetRegisteredServices();
        return;
    }
    for (const std::string& item : activeServices) {
        const std::string& name = s_activeServiceNames.emplace_back(item.ends_with(Suffix) ? item : item + Suffix);
        for (const auto& [key, service] : s_services)
            if (key.ends_with(name)) Activate(service);
    }
}

void TelemetryServiceManager::StartTimedEvent(const std::string& eventName, const TelemetryParameters& parameters) {
    for (const Service& service : GetRegisteredServices())
        service->StartTimedEvent(eventName, parameters);
}

void TelemetryServiceManager::EndTimedEvent(const std::string& eventName, const TelemetryParameters& parameters) {
    for (const Service& service : GetRegisteredServices())
        service->EndTimedEvent(eventName, parameters);
}

void TelemetryServiceManager::SetUserProperty(const std::string& key, const std::optional<std::string>& value) {
    s_currentUserProperties.Set(Strings::ToUpper(key), value);
    UpdateUserProperties();
}

void TelemetryServiceManager::SetUserProperty(const std::string& key, UserProperties::Function value) {
    s_currentUserProperties.Set(Strings::ToUpper(key), std::move(value));
    UpdateUserProperties();
}

void TelemetryServiceManager::SetUserProperties(const Hashtable& properties) {
    for (const auto& [key, value] : properties)
        if (!value.IsNull()) s_currentUserProperties.Set(Strings::ToUpper(key), value.ToString());
    UpdateUserProperties();
}

std::optional<std::string> TelemetryServiceManager::GetUserProperty(const std::string& key) {
    return s_currentUserProperties.Get(Strings::ToUpper(key));
}

void TelemetryServiceManager::RemoveUserProperty(const std::string& key) {
    const std::string storedKey = Strings::ToUpper(key);
    s_currentUserProperties.Remove(storedKey);
    for (const Service& service : GetRegisteredServices())
        service->RemoveUserProperty(storedKey);
}

void TelemetryServiceManager::AddUserProperty(const std::string& key, const TelemetryParameters& parameters) {
    for (const Service& service : GetListOfServices())
        service->AddUserProperty(key, parameters);
}

void TelemetryServiceManager::AppendUserProperty(const std::string& key, const TelemetryParameters& parameters) {
    for (const Service& service : GetListOfServices())
        service->AppendUserProperty(key, parameters);
}

void TelemetryServiceManager::UpdateUserProperties() {
    for (const Service& service : GetRegisteredServices()) {
        SetServiceUserProperties(*service, s_currentUserProperties);
        service->UpdateUserProperties();
    }
}

void TelemetryServiceManager::SetServiceUserProperties(TelemetryService& service, const UserProperties& properties) {
    for (const auto& [key, value] : properties.GetUserProperties())
        service.SetUserProperty(Strings::ToUpper(key), value);
}

}
