#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Advertising {

/// Where the cross-promotion network plugs into the advertisement framework. Whatever is not plugged in reads as
/// "not known yet".
struct AdvertisingHooks {
    /// How often the app has been launched; none until the network is ready.
    static inline Callback<std::optional<int>()> GetLaunchCount;

    // The rewarded-ad telemetry of the network listens here.

    /// Whether a reward ad may be offered now.
    static inline Event<bool> RewardedAdEligibilityChanged;
    /// "success" or "failure", and the kind of service ("CrossPromo" or "ThirdParty").
    static inline Event<const std::string&, const std::string&> RewardedAdCached;
    /// A reward ad has been shown to its end.
    static inline Event<> RewardedAdViewed;
    static inline Event<int> RewardedCurrencyGiven;
    /// The reward's result by name, how long the ad ran in seconds, and whether it could be skipped.
    static inline Event<const std::string&, double, bool> RewardedAdClosed;
};

}
