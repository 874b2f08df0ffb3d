#pragma once

#include "engine/platform/BridgeProxy.h"
#include "framework/telemetry/referrer/GooglePlayInstallReferrerDetails.h"

#include <mutex>

namespace Kelto::Analytics {

/// Asks the store for the install referrer until it has answered once, and keeps the answer between runs.
class GooglePlayInstallReferrerClient : public Tracked {
public:
    GooglePlayInstallReferrerClient();

    Event<const GooglePlayInstallReferrerDetails&> DetailsReceived;

    const std::optional<GooglePlayInstallReferrerDetails>& GetDetails() const { return _details; }
    /// Raises `DetailsReceived` at once when they are known. A failed connection is not tried again.
    void RequestDetails();

    void Connect();
    void Disconnect();
    bool IsConnected() const { return _javaObject->Call<bool>("isConnected"); }
    /// Empty while not connected.
    std::string GetReferrerDetailsJson() const;
    void RefreshReferrerDetails();

private:
    static constexpr const char* s_referrerDetailsJson = "GooglePlayInstallReferrerClientReferrerDetailsJson";

    void DefineResponse(const char* callback, eLogLevel level, const char* response, Callback<> then = {});
    void RunQueuedActions();

    Event<> _connected;
    BridgeHandle _javaObject;
    bool _isConnecting = false;
    std::optional<GooglePlayInstallReferrerDetails> _details;
    /// The plug-in may call back on a thread of its own.
    std::mutex _queueLock;
    std::vector<std::function<void()>> _queuedActions;
    BridgeProxy _proxy{"com.kelto.analytics.GooglePlayInstallReferrerClientProxy"};
};

}
