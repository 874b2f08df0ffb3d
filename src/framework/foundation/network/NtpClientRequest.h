#pragma once

#include "engine/core/DateTime.h"
#include "engine/net/HostLookup.h"
#include "engine/net/UdpSocket.h"
#include "framework/foundation/time/Timer.h"

namespace Kelto {

/// One exchange with a time server, polled every frame. Attempts take turns among the host's addresses.
class NtpClientRequest : public Tracked {
public:
    NtpClientRequest(std::string hostName, int port);

    /// One of these two is called, once. It may destroy the request.
    Callback<void(NtpClientRequest&)> ResponseReceived;
    Callback<void(NtpClientRequest&)> TimeoutElapsed;

    int AttemptCountMax = 0;
    /// Seconds for each wait within an attempt: the look-up, and the reply.
    float TimeoutDuration = 0;

    /// In UTC.
    DateTime GetResult() const { return _result; }

    /// Does nothing while an attempt is running.
    void Send();
    void Stop();

private:
    void Update();
    void GetHostEntryAsync();
    void OnHostEntryReceived();
    void SendRequest();
    void Receive();
    void Retry();

    Timer _timer;
    std::string _hostName;
    int _port;
    std::optional<HostLookup> _lookup;
    std::optional<std::vector<std::string>> _ipAddresses;
    std::optional<UdpSocket> _socket;
    DateTime _result;
    int _attemptCount = 0;
    bool _isRequestActive = false;
    bool _didReceiveResponse = false;
    bool _didTimeoutOccur = false;
};

}
