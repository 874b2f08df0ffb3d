#pragma once

#include "engine/core/TypeName.h"
#include "framework/foundation/collections/JsonValue.h"
#include "framework/telemetry/services/TelemetryService.h"
#include "framework/telemetry/services/UserProperties.h"

namespace Kelto::Analytics {

/// The telemetry services by class, and the user properties that they share, whose keys are kept in upper case.
/// Events go to the active services; timed events and user properties go to them all.
class TelemetryServiceManager {
public:
    using Service = std::shared_ptr<TelemetryService>;

    static inline Event<TelemetryService&> ServiceAdded;

    template <class T>
    static void Add(std::shared_ptr<T> service) {
        Add(FullTypeName(typeid(T)), std::move(service));
    }

    /// It stays in the active list until that is next rebuilt.
    template <class T>
    static void DestroyService() {
        s_services.erase(FullTypeName(typeid(T)));
    }

    template <class T>
    static std::shared_ptr<T> GetService() {
        const auto entry = s_services.find(FullTypeName(typeid(T)));
        return entry == s_services.end() ? nullptr : std::static_pointer_cast<T>(entry->second);
    }

    /// The active ones.
    static std::vector<Service> GetListOfServices() { return s_activeServices; }
    /// "Amplitude" selects a class whose name ends in "AmplitudeTelemetryService", even if it is registered later.
    static void UpdateActiveServices(const std::vector<std::string>& activeServices, bool useAllServices);

    static void StartTimedEvent(const std::string& eventName, const TelemetryParameters& parameters);
    static void EndTimedEvent(const std::string& eventName, const TelemetryParameters& parameters);

    static void SetUserProperty(const std::string& key, const std::optional<std::string>& value);
    static void SetUserProperty(const std::string& key, UserProperties::Function value);
    static void SetUserProperties(const Hashtable& properties);
    static std::optional<std::string> GetUserProperty(const std::string& key);
    static TelemetryParameters GetUserProperties() { return s_currentUserProperties.GetUserProperties(); }
    /// Pushes nothing.
    static void RemoveUserProperty(const std::string& key);
    /// These two store nothing, and pass the key on as it is.
    static void AddUserProperty(const std::string& key, const TelemetryParameters& parameters);
    static void AppendUserProperty(const std::string& key, const TelemetryParameters& parameters);
    static void UpdateUserProperties();
    static void SetServiceUserProperties(TelemetryService& service, const UserProperties& properties);

private:
    static void Add(const std::string& key, const Service& service);
    static void Activate(const Service& service);
    static std::vector<Service> GetRegisteredServices();

    static inline OrderedMap<std::string, Service> s_services;
    static inline std::vector<Service> s_activeServices;
    static inline std::vector<std::string> s_activeServiceNames;
    static inline bool s_useAllServices = true;
    static inline UserProperties s_currentUserProperties;
};

}
