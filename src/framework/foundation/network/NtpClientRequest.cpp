/*
 * Fetches the time over UDP by polling: Send hooks Update to the frame callback, and Update drives
 * the look-up, the reply and the timer. Failures lead to Retry, at once or when the timer runs
 * out, until the attempts are used up. The outcome is delivered from Update alone, after
 * everything has been stopped.
 */
#include "framework/foundation/network/NtpClientRequest.h"

#include "engine/net/Network.h"
#include "framework/foundation/network/NtpDatagram.h"
#include "framework/foundation/time/UpdateRunner.h"

namespace Kelto {

namespace {

/// A stage that fails is only logged: the attempt then runs into its time-out.
template <class F>
void RunNtpStage(std::string_view name, F stage) {
    try {
        stage();
    } catch (const SocketError&) {
        Log::Warning("NtpClientRequest.{}: Caught SocketException. Cannot connect to server.", name);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}

NtpClientRequest::NtpClientRequest(std::string hostName, int port) : _hostName(std::move(hostName)), _port(port) {
    _timer.OnDone.Add(this, &NtpClientRequest::Retry);
}

void NtpClientRequest::Send() {
    if (_isRequestActive) return;
    // Drops the last attempt's socket and frame hook, so that Update is not added twice. The
    // attempt count and the addresses stay, which spares later attempts the look-up.
    Stop();
    _isRequestActive = true;
    UpdateRunner::UpdateCallback.Add(this, &NtpClientRequest::Update);
    _timer.Start(TimeoutDuration);
    if (_ipAddresses)
        SendRequest();
    else
        GetHostEntryAsync();
}

void NtpClientRequest::Stop() {
    UpdateRunner::UpdateCallback.Remove(this, &NtpClientRequest::Update);
    _didReceiveResponse = _isRequestActive = _didTimeoutOccur = false;
    _timer.Stop();
    _lookup.reset();
    _socket.reset();
}

void NtpClientRequest::Update() {
    if (_socket) Receive();
    if (_lookup && _lookup->IsDone()) OnHostEntryReceived();
    // Skipped once Receive has settled the outcome, since the timer may call Retry and count one
    // more attempt.
    if (!_didReceiveResponse && !_didTimeoutOccur) _timer.Update();
    if (!_didReceiveResponse && !_didTimeoutOccur) return;

    // Chosen and moved to a local before Stop clears the flags. The callback may destroy this
    // request, so no member is touched after it.
    const auto deliver = std::exchange(_didReceiveResponse ? ResponseReceived : TimeoutElapsed, nullptr);
    Stop();
    deliver(*this);
}

void NtpClientRequest::GetHostEntryAsync() {
    RunNtpStage("GetHostEntryAsync", [this] { _lookup.emplace(_hostName); });
}

void NtpClientRequest::OnHostEntryReceived() {
    // Gives the reply a full wait of its own, however long the look-up took.
    _timer.Restart();
    RunNtpStage("OnHostEntryReceived", [this] { _ipAddresses = _lookup->GetAddresses(); });
    _lookup.reset();
    if (_ipAddresses) SendRequest();
}

void NtpClientRequest::SendRequest() {
    if (_ipAddresses->empty()) return;
    RunNtpStage("SendRequest", [this] {
        // With three addresses, attempt counts 0 to 4 use addresses 0, 1, 2, 0, 1.
        _socket.emplace((*_ipAddresses)[_attemptCount % _ipAddresses->size()], _port);
        _socket->Send(NtpDatagram(NtpMode::Client, NtpVersion::V4, LeapSecondIndicator::NoWarning).GetBytes());
    });
}

void NtpClientRequest::Receive() {
    std::optional<std::string> reply;
    try {
        reply = _socket->TryReceive();
    } catch (const SocketError&) {
        return Retry();
    }
    if (!reply) return;
    if (reply->size() < NtpDatagram::Size) return Retry();

    // The constructor takes exactly 48 bytes, so a longer reply is cut.
    const NtpDatagram answer(reply->substr(0, NtpDatagram::Size));
    const std::uint64_t timestamp = answer.GetTransmitTimestamp();
    // Nothing but the time is looked at: an unsynchronised server sends none.
    if (timestamp == 0) return Retry();
    _result = DateTime(1900, 1, 1) + TimeSpan(static_cast<std::int64_t>(timestamp) * TimeSpan::TicksPerMillisecond);
    _didReceiveResponse = true;
}

void NtpClientRequest::Retry() {
    // With a maximum of 5, the first four failures send again and the fifth ends the request. The
    // active flag is cleared because Send would otherwise return at once.
    if (++_attemptCount < AttemptCountMax) {
        _isRequestActive = false;
        Send();
    } else {
        _didTimeoutOccur = true;
    }
}

}
