#pragma once

#include "engine/net/Network.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto {

/// Tells whether a network request is worth trying now. Two preferences let testers force failures.
class KeltoInternetReachability : public SingletonComponent<KeltoInternetReachability> {
public:
    static constexpr const char* FailRateKey = "KeltoInternetReachability:FailRate";
    static constexpr const char* NetworkStatusKey = "KeltoInternetReachability:NetworkStatus";

    static void Describe(Fields<KeltoInternetReachability>& fields);

    /// The share of questions that are answered "no" at random.
    static float GetFailRate();
    static void SetFailRate(float rate);

    /// Raised when the device reports a change.
    Event<bool> ReachabilityChanged;

    bool IsInternetReachable() const;

    /// The engine's status, unless one has been set.
    NetworkStatus GetNetworkReachability() const;
    void SetNetworkReachability(NetworkStatus status);

    /// The plug-in's message: "true", or anything else.
    void InternetIsReachableCallback(const std::string& status);

protected:
    void Initialize() override;
    void Clear() override;

private:
    static inline bool s_isInternetReachable = true;
};

}
