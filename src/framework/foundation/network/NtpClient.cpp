/*
 * Runs at most one time request and hands its outcome to the callers gathered meanwhile. Callbacks
 * collect in two events. The request reports to one of two handlers, which copies its event, drops
 * the request and then calls the copy.
 */
#include "framework/foundation/network/NtpClient.h"

#include "engine/platform/SettingsFile.h"

namespace Kelto {

void NtpClient::RequestInternetTime(const Callback<void(DateTime)>& onResponse, const Callback<>& onTimeout,
                                    float timeout) {
    // Added before the check below, so a caller that comes during a request joins it; its own
    // timeout is then not used.
    _responseReceived.AddOnce(onResponse);
    _timeoutElapsed.AddOnce(onTimeout);
    if (_activeRequest) return;

    _activeRequest = std::make_unique<NtpClientRequest>(SettingsFile::GetText("servers.time"),
                                                        SettingsFile::GetInt("servers.timePort"));
    _activeRequest->AttemptCountMax = AttemptCountMax;
    _activeRequest->TimeoutDuration = timeout;
    _activeRequest->ResponseReceived = {this, &NtpClient::OnRequestResponseReceived};
    _activeRequest->TimeoutElapsed = {this, &NtpClient::OnRequestTimeoutElapsed};
    _activeRequest->Send();
}

// The request is cleared before the callers hear, so that one who fails or asks again does not block the client.
void NtpClient::OnRequestResponseReceived(NtpClientRequest& request) {
    // Result and callers are copied first, because ClearRequest destroys the request and empties
    // both events.
    const DateTime time = request.GetResult();
    const Event<DateTime> callers = _responseReceived;
    ClearRequest();
    callers(time);
}

void NtpClient::OnRequestTimeoutElapsed(NtpClientRequest&) {
    const Event<> callers = _timeoutElapsed;
    ClearRequest();
    callers();
}

void NtpClient::ClearRequest() {
    _responseReceived.Clear();
    _timeoutElapsed.Clear();
    _activeRequest.reset();
}

}
