#pragma once

#include "framework/foundation/network/NtpClientRequest.h"

namespace Kelto {

/// Asks the network time server for the time. Callers that ask while a request is in flight share its outcome.
class NtpClient : public Tracked {
public:
    static constexpr int AttemptCountMax = 5;

    /// Each callback serves this one request. `timeout` is the seconds allowed for each wait.
    void RequestInternetTime(const Callback<void(DateTime)>& onResponse, const Callback<>& onTimeout, float timeout);

private:
    void OnRequestResponseReceived(NtpClientRequest& request);
    void OnRequestTimeoutElapsed(NtpClientRequest& request);
    void ClearRequest();

    Event<DateTime> _responseReceived;
    Event<> _timeoutElapsed;
    std::unique_ptr<NtpClientRequest> _activeRequest;
};

}
