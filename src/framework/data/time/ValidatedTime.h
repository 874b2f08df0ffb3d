#pragma once

#include "engine/core/DateTime.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto {

/// The clock for whatever counts days or compares stored dates. It follows the device until a time server has
/// answered, and from then on that answer. Its static functions work before the component exists.
class ValidatedTime : public SingletonComponent<ValidatedTime> {
public:
    static constexpr const char* SecondsSinceServerResponseKey = "Kelto.Ntp.ValidatedTime.SecondsSinceServerResponse";
    static constexpr const char* UtcServerTimeKey = "Kelto.Ntp.ValidatedTime.UtcServerTime";

    static inline Event<Ref<ValidatedTime>> ResponseReceived;
    /// Raised only by an answer: trust that lapses does so silently.
    static inline Event<bool> TrustChanged;

    static DateTime GetUtcTime();
    static DateTime GetLocalTime();
    /// Whether the time is close to the last answer, of this run or an earlier one, and that answer is not too old.
    static bool IsTrusted();

    std::string ToString() const;

protected:
    void Initialize() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;
    void WhenAppPaused(bool isPaused) override;

private:
    static void Refresh();
    static void OnInternetTimeReceived(DateTime time);
    static void OnNetworkReachabilityChanged(bool isReachable);

    int _lastAgedSecond = -1;
};

}
