/*
 * Fetches the install referrer through a Java object and caches its JSON in the preferences.
 * Answers from the plug-in are only queued by the proxy and are run in the update phase, so the
 * connection state and the listeners are handled there. A request with known details is answered
 * at once; otherwise it connects, reads the details, stores them and disconnects.
 */
#include "framework/telemetry/referrer/GooglePlayInstallReferrerClient.h"

#include "engine/platform/Bridge.h"
#include "engine/storage/Preferences.h"
#include "framework/foundation/time/PlayerLoopHooks.h"

namespace Kelto::Analytics {

GooglePlayInstallReferrerClient::GooglePlayInstallReferrerClient() {
    DefineResponse("OnServiceConnected", eLogLevel::INFO, "OK", {this, [this] { _connected(); }});
    DefineResponse("OnDeveloperError", eLogLevel::ERROR, "DEVELOPER_ERROR");
    DefineResponse("OnFeatureUnsupported", eLogLevel::INFO, "FEATURE_NOT_SUPPORTED");
    DefineResponse("OnServiceDisconnected", eLogLevel::INFO, "SERVICE_DISCONNECTED");
    DefineResponse("OnServiceUnavailable", eLogLevel::WARNING, "SERVICE_UNAVAILABLE");
    // The responses are defined first, so every callback has its handler by the time the Java
    // object receives the proxy.
    _javaObject = Bridge::New("com.kelto.analytics.GooglePlayInstallReferrerClient", _proxy.GetHandle());
    _details = GooglePlayInstallReferrerDetails::FromJson(Preferences::GetString(s_referrerDetailsJson));
    PlayerLoopHooks::AddSubsystem<ePhase::UPDATE>(typeid(GooglePlayInstallReferrerClient),
                                                  {this, &GooglePlayInstallReferrerClient::RunQueuedActions});
}

// Builds two nested functions: the outer one runs on the plug-in's thread and does nothing but
// queue the inner one, which later ends the connecting state, logs the response and runs `then`.
void GooglePlayInstallReferrerClient::DefineResponse(const char* callback, eLogLevel level, const char* response,
                                                     Callback<> then) {
    const auto respond = [=, this] {
        _isConnecting = false;
        Log::Write(level, {}, std::string("InstallReferrerClient.InstallReferrerResponse.") + response);
        then();
    };
    _proxy.Define(callback, [this, respond] {
        const std::scoped_lock lock(_queueLock);
        _queuedActions.push_back(respond);
    });
}

void GooglePlayInstallReferrerClient::RunQueuedActions() {
    std::unique_lock lock(_queueLock);
    // The queue is emptied under the lock but run without it. An action may cause another
    // callback, which would deadlock on a mutex still held here; what it queues waits for the next
    // update.
    const auto actions = std::exchange(_queuedActions, {});
    lock.unlock();
    for (const auto& action : actions)
        action();
}

void GooglePlayInstallReferrerClient::RequestDetails() {
    if (_details) return DetailsReceived(*_details);
    if (IsConnected()) return;
    // Reading has to come before disconnecting, because `GetReferrerDetailsJson` gives an empty
    // text once the connection is gone.
    _connected.AddOnce(this, &GooglePlayInstallReferrerClient::RefreshReferrerDetails);
    _connected.AddOnce(this, &GooglePlayInstallReferrerClient::Disconnect);
    Connect();
}

void GooglePlayInstallReferrerClient::Connect() {
    // Further calls while an attempt is under way do nothing, so "connect" is sent once for each
    // attempt.
    if (!std::exchange(_isConnecting, true)) _javaObject->Call("connect");
}

void GooglePlayInstallReferrerClient::Disconnect() {
    // Also cancels an attempt that is still under way; when idle, nothing is sent.
    if (std::exchange(_isConnecting, false) || IsConnected()) _javaObject->Call("disconnect");
}

std::string GooglePlayInstallReferrerClient::GetReferrerDetailsJson() const {
    return IsConnected() ? _javaObject->Call<std::optional<std::string>>("getReferrerDetailsJSON").value_or("") : "";
}

void GooglePlayInstallReferrerClient::RefreshReferrerDetails() {
    const std::string json = GetReferrerDetailsJson();
    if (json.empty()) return;
    Preferences::SetString(s_referrerDetailsJson, json);
    // Text that does not parse leaves `_details` empty and raises nothing, so a later request asks
    // the store again.
    _details = GooglePlayInstallReferrerDetails::FromJson(json);
    if (_details) DetailsReceived(*_details);
}

}
