#pragma once

#include "framework/foundation/collections/JsonValue.h"

namespace Kelto::Analytics {

/// The analytics service's client library, reached through the device's plug-in class. Tables travel as JSON text.
/// Without the plug-in every call is a no-op; a failing call is logged and costs only that record.
class AnalyticsClient {
public:
    static constexpr const char* ClassName = "com.kelto.analytics.AnalyticsClient";

    static void SetTrackingOptions(const Hashtable& options);
    static void EnableCoppaControl();
    static void TrackSessionEvents(bool isTracking);
    /// The client is only given a digest of the private id, which proves the user to the account server.
    static void Initialize(const std::string& apiKey, const std::optional<std::string>& privateId = std::nullopt);
    static void SetServerUrl(const std::string& url);
    static void SetLogging(bool isLogging);
    static void SetUserPropertyOnce(const std::string& key, const std::string& value);
    static void AddToUserProperty(const std::string& key, int amount);
    static void AddToUserProperty(const std::string& key, const Hashtable& values);
    static void AppendToUserProperty(const std::string& key, const Hashtable& values);
    static void SetUserProperties(const Hashtable& properties);
    static void LogEvent(const std::string& eventName, const std::optional<Hashtable>& properties = std::nullopt);

    /// The user id that the client gets for a private id.
    static std::string GetUserId(const std::string& privateId);

private:
    template <class... Args>
    static void Call(std::string_view method, const Args&... args);
};

}
