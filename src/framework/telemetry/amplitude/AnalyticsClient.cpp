/*
 * Forwards each analytics operation by method name to the plug-in class on the device. Everything
 * passes through `Call`, which looks the class up and guards the invocation. Tables are encoded as
 * JSON before they get there, and optional arguments stay empty when there is nothing to send.
 */
#include "framework/telemetry/amplitude/AnalyticsClient.h"

#include "engine/core/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/Bridge.h"
#include "framework/data/json/KeltoJson.h"

namespace Kelto::Analytics {

using namespace Engine;

namespace {

std::string ToJson(const Hashtable& table) { return Json::KeltoJson::JSONEncode(table); }

}

// The class is looked up anew for each call, so no handle is kept between calls. The template can
// be defined here because it is private and used only in this source file.
template <class... Args>
void AnalyticsClient::Call(std::string_view method, const Args&... args) {
    const BridgeHandle client = Bridge::FindClass(ClassName);
    if (!client) return;
    Guarded("Calling the analytics client", [&] { client->Call(method, args...); });
}

void AnalyticsClient::SetTrackingOptions(const Hashtable& options) { Call("setTrackingOptions", ToJson(options)); }

void AnalyticsClient::EnableCoppaControl() { Call("enableCoppaControl"); }

void AnalyticsClient::TrackSessionEvents(bool isTracking) { Call("trackSessionEvents", isTracking); }

void AnalyticsClient::Initialize(const std::string& apiKey, const std::optional<std::string>& privateId) {
    Call("initialize", apiKey, privateId ? std::optional(GetUserId(*privateId)) : std::nullopt);
}

void AnalyticsClient::SetServerUrl(const std::string& url) { Call("setServerUrl", url); }

void AnalyticsClient::SetLogging(bool isLogging) { Call("setLogging", isLogging); }

void AnalyticsClient::SetUserPropertyOnce(const std::string& key, const std::string& value) {
    Call("setUserPropertyOnce", key, value);
}

void AnalyticsClient::AddToUserProperty(const std::string& key, int amount) { Call("addToUserProperty", key, amount); }

// Overloads share a name in C++, but the bridge selects by method name, so the table form needs a
// different one from the integer form.
void AnalyticsClient::AddToUserProperty(const std::string& key, const Hashtable& values) {
    Call("addTableToUserProperty", key, ToJson(values));
}

void AnalyticsClient::AppendToUserProperty(const std::string& key, const Hashtable& values) {
    Call("appendTableToUserProperty", key, ToJson(values));
}

void AnalyticsClient::SetUserProperties(const Hashtable& properties) { Call("setUserProperties", ToJson(properties)); }

// Missing properties are passed as an empty optional, which is distinct from the JSON text of an
// empty table.
void AnalyticsClient::LogEvent(const std::string& eventName, const std::optional<Hashtable>& properties) {
    Call("logEvent", eventName, properties ? std::optional(ToJson(*properties)) : std::nullopt);
}

// The result depends on the private id alone, so a user keeps the same id across sessions. The
// 32-byte digest becomes 64 lower-case hexadecimal characters.
std::string AnalyticsClient::GetUserId(const std::string& privateId) {
    return Encoding::ToLowerHex(Digest::Of(DigestKind::Sha256, privateId));
}

}
